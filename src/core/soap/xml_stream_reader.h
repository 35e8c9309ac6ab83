// The XML reader, for documents that come in pieces and may be of any size
// (ParseXml builds its tree from this reader's events): UTF-8 only,
// namespaces resolved, the five predefined entities and character references,
// CDATA, comments and processing instructions, document type declarations
// refused. It hands each start tag, run of text and end tag to a handler as it
// reads them and keeps only the open elements' tags, so memory does not grow
// with the document.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/soap/xml_element.h"

namespace core::soap {

struct XmlStreamLimits {
  int maxDepth = 64;
  std::size_t maxAttributes = 64;
  // One start tag, its names and attribute values together; also the XML
  // declaration.
  std::size_t maxTagBytes = 1u << 20;
};

class XmlStreamHandler {
 public:
  virtual ~XmlStreamHandler() = default;
  // A start tag, names resolved and attribute values decoded (children and
  // text stay empty). The root has depth 1.
  virtual void Start(const XmlElement& element, int depth) = 0;
  // Character data directly inside the element at `depth`, in order, in
  // pieces of any size (line ends normalised).
  virtual void Text(std::string_view text, int depth) = 0;
  // The element's end tag (an empty element's too).
  virtual void End(const XmlElement& element, int depth) = 0;
};

// What a handler throws to refuse the document for a limit of its own (the
// tree reader's element count and memory, say): the reader throws it on as an
// XmlError with this reason, at the place in the document it has reached.
class XmlRefusal : public std::runtime_error {
 public:
  explicit XmlRefusal(const std::string& reason) : std::runtime_error(reason) {}
};

// The next piece of the document; an empty piece marks its end.
using XmlSource = std::function<std::string_view()>;

// Reads one document from `source` to its end. Throws XmlError (offsets count
// from the document's first byte) for anything not well-formed, not UTF-8 or
// beyond the limits, and passes on whatever else the handler throws.
void ReadXmlStream(const XmlSource& source, XmlStreamHandler& handler, const XmlStreamLimits& limits = {});

}  // namespace core::soap
