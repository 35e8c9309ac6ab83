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
  // What the element tree may hold in memory (element and attribute slots,
  // the heap parts of its strings, the namespace URIs). A list reply of
  // ordinary records takes under ten times its size; a flood of tiny
  // elements takes far more, and is refused here once it reaches this.
  std::size_t maxNodeBytes = 96u << 20;
};

// Accounting of one parse, filled also when the parse fails.
struct XmlStats {
  std::size_t elements = 0;
  // The most the tree held at any point, as the reader counts it: never more
  // than XmlLimits::maxNodeBytes, and at most kNodeBytesPerInputByte times
  // the input's size plus kNodeBytesFixed.
  std::size_t peakNodeBytes = 0;
};
// The costliest input is a run of empty elements: each takes at least four
// bytes ("<a/>") and, while its parent's list grows by half, at most two and
// a half element slots.
inline constexpr std::size_t kNodeBytesPerInputByte = sizeof(XmlElement) * 5 / 8 + 8;
inline constexpr std::size_t kNodeBytesFixed = 4096;

// The document's root element. Throws XmlError for anything not well-formed,
// not UTF-8, or beyond the limits.
XmlElement ParseXml(std::string_view utf8, const XmlLimits& limits = {}, XmlStats* stats = nullptr);

}  // namespace core::soap
