// A small, bounded, non-validating XML reader for SOAP messages: UTF-8 only,
// namespaces resolved, the five predefined entities and character
// references, CDATA, comments and processing instructions. Document type
// declarations are refused, so no entity can expand beyond the input.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/soap/xml_element.h"

namespace core::soap {

struct XmlLimits {
  std::size_t maxBytes = 16u << 20;
  int maxDepth = 64;
  std::size_t maxElements = 1u << 20;
  std::size_t maxAttributes = 64;
};

// The document's root element. Throws XmlError for anything not well-formed,
// not UTF-8, or beyond the limits.
XmlElement ParseXml(std::string_view utf8, const XmlLimits& limits = {});

}  // namespace core::soap
