/*
 * Parses a whole reply or request into an element tree in one pass, checks that the root is a SOAP
 * 1.1 envelope, and decodes the values by the kinds the operation table gives. ReadReply raises
 * any Fault before it looks for a result. Both readers then index every id in the Body
 * (References), and each accessor or array item goes through Resolve before it is decoded, so
 * inline and multi-ref values read alike. An array takes the placed path (DecodePlacedArray) as
 * soon as an offset or any position appears, and the plain path otherwise.
 */
#include "core/soap/envelope_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "core/soap/soap_error.h"
#include "core/soap/soap_names.h"
#include "base/text/encoding.h"

namespace core::soap {

namespace {

// Older toolkits still write the 1999 schema-instance namespace.
constexpr std::string_view kXsi1999Ns = "http://www.w3.org/1999/XMLSchema-instance";
// Resolve follows at most 16 hrefs: a chain of 16 hops still resolves, and a 17th throws, as a
// cycle does.
constexpr int kMaxReferenceChain = 16;
// Gaps of a sparse array cost memory no byte of the reply paid for.
constexpr std::size_t kMaxPlacedArrayItems = 1u << 18;

// The SOAP 1.2 test comes before the general namespace test so that such a reply gets its own
// message. Only the first Body in the envelope namespace counts, and a Header or any other sibling
// is skipped.
const XmlElement& BodyOf(const XmlElement& root) {
  if (root.local != "Envelope") throw Error("reply is not a SOAP envelope");
  if (root.ns == kSoap12EnvelopeNs) throw Error("SOAP 1.2 envelope; the service speaks SOAP 1.1");
  if (root.ns != kEnvelopeNs) throw Error("envelope in an unknown namespace");
  for (const XmlElement& child : root.children)
    if (child.ns == kEnvelopeNs && child.local == "Body") return child;
  throw Error("SOAP envelope without a Body");
}

// Appends the element's own text and then its children's texts, depth first, so markup inside a
// faultcode, faultstring or detail is flattened to plain text.
void CollectText(const XmlElement& e, std::string& out) {
  out += e.text;
  for (const XmlElement& c : e.children) CollectText(c, out);
}

// The three children are looked up by their unqualified names, and a missing one reads as an empty
// text.
[[noreturn]] void ThrowFault(const XmlElement& fault) {
  auto textOf = [&](std::string_view name) {
    std::string text;
    if (const XmlElement* e = fault.Child(name)) CollectText(*e, text);
    return base::text::FromUtf8(text);
  };
  throw Fault(textOf("faultcode"), textOf("faultstring"), textOf("detail"));
}

}  // namespace

// Checks 2001 nil, 2001 null, 1999 nil and 1999 null in that order, and the first attribute
// present decides: xsi:nil="false" returns false without looking further. Only "true" and "1"
// count as nil.
bool IsNilValue(const XmlElement& e) {
  for (const std::string_view ns : {kXsiNs, kXsi1999Ns}) {
    for (const std::string_view name : {"nil", "null"}) {
      if (const XmlAttribute* a = e.Attribute(ns, name)) return a->value == "true" || a->value == "1";
    }
  }
  return false;
}

// A missing attribute makes a value a root. Only the exact value "0" marks a value as not a root,
// so root="false" still counts as one.
bool IsRootValue(const XmlElement& e) {
  const XmlAttribute* root = e.Attribute(kEncodingNs, "root");
  return !root || root->value != "0";
}

namespace {

// Multi-ref values: every element of the Body carrying an id attribute.
class References {
 public:
  // The index covers the whole Body, including the reply or call element itself.
  explicit References(const XmlElement& body) { Index(body); }

  // For example, href="#a" whose target has href="#b" returns the element with id "b", after two
  // hops. An href that does not start with '#' throws, and so does an id that is not in the index.
  const XmlElement& Resolve(const XmlElement& e) const {
    const XmlElement* current = &e;
    for (int hop = 0; hop <= kMaxReferenceChain; ++hop) {
      const XmlAttribute* href = current->Attribute("", "href");
      if (!href) return *current;
      if (!href->value.starts_with('#')) throw Error("reference outside the message: " + href->value);
      const auto found = ids_.find(href->value.substr(1));
      if (found == ids_.end()) throw Error("reference to a missing value: " + href->value);
      current = found->second;
    }
    throw Error("references run in a cycle or too deep");
  }

 private:
  // Any id used twice anywhere in the Body throws, even when nothing refers to it.
  void Index(const XmlElement& e) {
    if (const XmlAttribute* id = e.Attribute("", "id")) {
      if (!ids_.emplace(id->value, &e).second) throw Error("value id used twice: " + id->value);
    }
    for (const XmlElement& c : e.children) Index(c);
  }

  // Keys are ids without the '#'. The pointers point into the parsed tree, so a References must
  // not outlive that tree.
  std::map<std::string, const XmlElement*> ids_;
};

// Nil and empty texts both come back empty, so a caller cannot tell them apart.
std::u16string DecodeString(const XmlElement& e) {
  if (IsNilValue(e)) return {};
  if (!e.children.empty()) throw Error("a text value holds elements");
  return base::text::FromUtf8(e.text);
}

// Unlike a text, a nil integer throws rather than reading as zero.
std::int32_t DecodeInt(const XmlElement& e) {
  if (IsNilValue(e)) throw Error("an integer value is nil");
  if (!e.children.empty()) throw Error("an integer value holds elements");
  std::string_view s = e.text;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Limiting the digits to 11 keeps the int64 accumulator far from overflow. It also refuses long
  // runs of leading zeros: "000000000001" has 12 digits and is rejected.
  if (s.empty() || s.size() > 11) throw Error("not an integer: '" + e.text + "'");
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw Error("not an integer: '" + e.text + "'");
    value = value * 10 + (c - '0');
  }
  // The range is checked after the sign is applied, so "-2147483648" is accepted and "2147483648"
  // throws.
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw Error("integer out of range: '" + e.text + "'");
  return static_cast<std::int32_t>(value);
}

// "[n]": the position or offset of an item of a one-dimensional array.
std::size_t ArrayIndex(const XmlAttribute& a) {
  // "[]" is shorter than 3 characters and is refused here. A comma marks a multi-dimensional
  // array. Nine digits at most bounds the index at 999999999, so size_t never overflows.
  const std::string_view v = a.value;
  if (v.size() < 3 || v.front() != '[' || v.back() != ']')
    throw Error("array " + a.local + " '" + a.value + "' is not of the form [n]");
  const std::string_view digits = v.substr(1, v.size() - 2);
  if (digits.find(',') != std::string_view::npos)
    throw Error("array " + a.local + " '" + a.value + "': only one-dimensional arrays are read");
  if (digits.size() > 9) throw Error("array " + a.local + " '" + a.value + "' is beyond any array the reader takes");
  std::size_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw Error("array " + a.local + " '" + a.value + "' is not of the form [n]");
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

}  // namespace

// For "xsd:string[5]", the first '[' is found at position 10, the text "[5]" is taken from there,
// and the result is 5. "xsd:string[]" gives no size, while "xsd:string[2][3]" throws. An empty
// value has no '[', so back() is not reached.
std::optional<std::size_t> DeclaredArraySize(const XmlElement& array) {
  const XmlAttribute* type = array.Attribute(kEncodingNs, "arrayType");
  if (!type) return std::nullopt;
  const std::size_t open = type->value.find('[');
  if (open == std::string::npos || type->value.back() != ']')
    throw Error("arrayType '" + type->value + "' names no dimension");
  if (type->value.find('[', open + 1) != std::string::npos)
    throw Error("arrayType '" + type->value + "': only one-dimensional arrays are read");
  if (open + 2 == type->value.size()) return std::nullopt;  // "[]"
  // Copying the attribute keeps its name, so errors raised by ArrayIndex name arrayType.
  XmlAttribute dimension = *type;
  dimension.value = type->value.substr(open);
  return ArrayIndex(dimension);
}

namespace {

// A sparse or partially transmitted array: items placed at their positions
// (an offset moves the first, each position moves its own, the rest follow
// on), gaps read as empty texts, the size being the declared one.
StringArray DecodePlacedArray(const XmlElement& array, const References& refs) {
  // Example with no declared size: offset "[2]", then item a, then item b with position "[5]". a
  // is placed at 2 (next 3, size 3) and b at 5 (next 6, size 6). The result has 6 texts, with a at
  // [2], b at [5] and empty texts elsewhere. A declared size of 10 would give 10 texts instead.
  const std::optional<std::size_t> declared = DeclaredArraySize(array);
  if (declared && *declared > kMaxPlacedArrayItems)
    throw Error("array declares " + std::to_string(*declared) + " items, more than the reader takes in a sparse array");
  std::map<std::size_t, std::u16string> placed;
  std::size_t next = 0;
  if (const XmlAttribute* offset = array.Attribute(kEncodingNs, "offset")) next = ArrayIndex(*offset);
  std::size_t size = next;
  for (const XmlElement& item : array.children) {
    const XmlAttribute* position = item.Attribute(kEncodingNs, "position");
    const std::size_t at = position ? ArrayIndex(*position) : next;
    // Because every index is checked to be below the declared size, the assignments into items
    // below can never go out of bounds.
    if (declared && at >= *declared)
      throw Error("array item at [" + std::to_string(at) + "] beyond the declared size " + std::to_string(*declared));
    if (at >= kMaxPlacedArrayItems) throw Error("array item at [" + std::to_string(at) + "] beyond what the reader takes");
    // Each item is resolved first, so items written as references work here too. A second item at
    // the same index throws.
    if (!placed.emplace(at, DecodeString(refs.Resolve(item))).second)
      throw Error("two array items at [" + std::to_string(at) + "]");
    next = at + 1;
    size = std::max(size, next);
  }
  // A declared size wins over the size the items reach.
  StringArray items(declared.value_or(size));
  for (auto& [at, text] : placed) items[at] = std::move(text);
  return items;
}

// One offset on the array, or one position on any item, sends the whole array to the placed path.
bool IsPlaced(const XmlElement& array) {
  if (array.Attribute(kEncodingNs, "offset")) return true;
  for (const XmlElement& item : array.children)
    if (item.Attribute(kEncodingNs, "position")) return true;
  return false;
}

// The accessor itself is resolved before its kind is chosen. In the plain array path each item is
// resolved as well, and nil items become empty texts.
Value Decode(const XmlElement& accessor, ValueKind kind, const References& refs) {
  const XmlElement& e = refs.Resolve(accessor);
  switch (kind) {
    case ValueKind::String: return DecodeString(e);
    case ValueKind::Int: return DecodeInt(e);
    case ValueKind::StringArray: break;
  }
  StringArray items;
  if (IsNilValue(e)) return items;
  if (IsPlaced(e)) return DecodePlacedArray(e, refs);
  for (const XmlElement& item : e.children) items.push_back(DecodeString(refs.Resolve(item)));
  return items;
}

}  // namespace

// A Fault anywhere among the Body's children is thrown before a result is looked for. The result
// is taken from the first child not marked root="0", which skips multiRef values. Within that
// element, only its first child is read, whatever its name.
Value ReadReply(std::string_view xml, Operation op, const XmlLimits& limits) {
  const XmlElement root = ParseXml(xml, limits);
  const XmlElement& body = BodyOf(root);
  for (const XmlElement& entry : body.children)
    if (entry.ns == kEnvelopeNs && entry.local == "Fault") ThrowFault(entry);
  const XmlElement* response = nullptr;
  for (const XmlElement& entry : body.children) {
    if (IsRootValue(entry)) {
      response = &entry;
      break;
    }
  }
  if (!response) throw Error("reply Body is empty");
  if (response->children.empty()) throw Error("reply carries no result");
  const References refs(body);
  return Decode(response->children.front(), Spec(op).result, refs);
}

// No Fault is looked for here. The call is matched by its local name only, and its namespace is
// only recorded.
Request ReadRequest(std::string_view xml, const XmlLimits& limits) {
  const XmlElement root = ParseXml(xml, limits);
  const XmlElement& body = BodyOf(root);
  const XmlElement* call = nullptr;
  for (const XmlElement& entry : body.children) {
    if (IsRootValue(entry)) {
      call = &entry;
      break;
    }
  }
  if (!call) throw Error("request Body is empty");
  const auto op = FindOperation(call->local);
  if (!op) throw Error("unknown operation '" + call->local + "'");
  const References refs(body);
  Request request{*op, {}, call->ns.str()};
  // Each parameter takes the first child with the same local name, in any namespace and at any
  // position. Children that match no parameter are ignored, and the values come out in the table's
  // parameter order.
  for (const ParamSpec& param : Spec(*op).params) {
    const XmlElement* accessor = nullptr;
    for (const XmlElement& c : call->children) {
      if (c.local == param.name) {
        accessor = &c;
        break;
      }
    }
    if (!accessor) throw Error(call->local + ": parameter '" + std::string(param.name) + "' missing");
    request.args.push_back(Decode(*accessor, param.kind, refs));
  }
  return request;
}

}  // namespace core::soap
