// Reads SOAP 1.1 RPC/encoded envelopes: the service's replies for the client
// and, for the stand-in service, the client's requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/soap/operations.h"
#include "core/soap/xml_reader.h"

namespace core::soap {

// The result of `op` from a reply. The reply element and its result accessor
// may have any names; the result may be written inline or as a multi-ref
// (href="#id") value, an array as ArrayOfString or as a plain array, and nil
// items read as empty texts (a nil array as an empty one). A sparse or
// partially transmitted array (SOAP-ENC:position, SOAP-ENC:offset) comes back
// at its declared size with its items in place and empty texts in the gaps.
// Throws Fault for a SOAP Fault, Error for anything else that is not a reply
// of this kind.
Value ReadReply(std::string_view xml, Operation op, const XmlLimits& limits = {});

// Whether a value is nil (xsi:nil or xsi:null, in either schema-instance
// namespace, "true" or "1").
bool IsNilValue(const XmlElement& e);

// Whether a value is a serialization root: not marked SOAP-ENC:root="0" (a
// multi-ref value that only a reference reaches is marked so).
bool IsRootValue(const XmlElement& e);

// The size an array's SOAP-ENC:arrayType declares ("xsd:string[5]"), when it
// declares one. Throws Error when it is not a one-dimensional array type.
std::optional<std::size_t> DeclaredArraySize(const XmlElement& array);

struct Request {
  Operation op;
  std::vector<Value> args;  // in the operation's parameter order
  std::string ns;           // the namespace the call element was written in
};

// The call in a request; parameters are matched by their exact names.
Request ReadRequest(std::string_view xml, const XmlLimits& limits = {});

}  // namespace core::soap
