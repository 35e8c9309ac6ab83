// Reads a list reply (an ArrayOfString, as RecvSMS returns) from a document
// that comes in pieces, handing each item on as soon as it is read: a reply
// of any length is read in bounded memory. The forms read are the result
// written inline or as a reference to a multi-ref array later in the Body,
// with items written inline (nil items read as empty texts, a nil array as an
// empty one). Items that are references themselves and sparse or partially
// transmitted arrays are read only whole (ReadReply).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/soap/soap_error.h"
#include "core/soap/xml_stream_reader.h"

namespace core::soap {

// A reply in a form read only whole.
class NotStreamable : public Error {
 public:
  using Error::Error;
};

struct ArrayReplyStream {
  std::size_t items = 0;                // handed on so far
  std::optional<std::size_t> declared;  // the size the array's arrayType declares
};

// A longer item is refused: no list the service sends holds one.
inline constexpr std::size_t kMaxStreamedItemBytes = 4u << 20;

// Reads the reply from `source` and hands each item, in order, to `item`.
// `progress` counts what was handed on, also when the read fails part way.
// Throws Fault for a SOAP Fault, NotStreamable for the forms above, Error
// for anything else that is not such a reply (XmlError when it is not
// well-formed, or cut short), and passes on what `item` throws.
void ReadArrayReplyStream(const XmlSource& source, const std::function<void(std::u16string&&)>& item,
                          ArrayReplyStream& progress);

}  // namespace core::soap
