#include "core/soap/envelope_reader.h"

#include <limits>
#include <map>
#include <string>

#include "core/soap/soap_error.h"
#include "core/soap/soap_names.h"
#include "base/text/encoding.h"

namespace core::soap {

namespace {

// Older toolkits still write the 1999 schema-instance namespace.
constexpr std::string_view kXsi1999Ns = "http://www.w3.org/1999/XMLSchema-instance";
constexpr int kMaxReferenceChain = 16;

const XmlElement& BodyOf(const XmlElement& root) {
  if (root.local != "Envelope") throw Error("reply is not a SOAP envelope");
  if (root.ns == kSoap12EnvelopeNs) throw Error("SOAP 1.2 envelope; the service speaks SOAP 1.1");
  if (root.ns != kEnvelopeNs) throw Error("envelope in an unknown namespace");
  for (const XmlElement& child : root.children)
    if (child.ns == kEnvelopeNs && child.local == "Body") return child;
  throw Error("SOAP envelope without a Body");
}

void CollectText(const XmlElement& e, std::string& out) {
  out += e.text;
  for (const XmlElement& c : e.children) CollectText(c, out);
}

[[noreturn]] void ThrowFault(const XmlElement& fault) {
  auto textOf = [&](std::string_view name) {
    std::string text;
    if (const XmlElement* e = fault.Child(name)) CollectText(*e, text);
    return base::text::FromUtf8(text);
  };
  throw Fault(textOf("faultcode"), textOf("faultstring"), textOf("detail"));
}

bool IsNil(const XmlElement& e) {
  for (const std::string_view ns : {kXsiNs, kXsi1999Ns}) {
    for (const std::string_view name : {"nil", "null"}) {
      if (const XmlAttribute* a = e.Attribute(ns, name)) return a->value == "true" || a->value == "1";
    }
  }
  return false;
}

bool IsRoot(const XmlElement& e) {
  const XmlAttribute* root = e.Attribute(kEncodingNs, "root");
  return !root || root->value != "0";
}

// Multi-ref values: every element of the Body carrying an id attribute.
class References {
 public:
  explicit References(const XmlElement& body) { Index(body); }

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
  void Index(const XmlElement& e) {
    if (const XmlAttribute* id = e.Attribute("", "id")) {
      if (!ids_.emplace(id->value, &e).second) throw Error("value id used twice: " + id->value);
    }
    for (const XmlElement& c : e.children) Index(c);
  }

  std::map<std::string, const XmlElement*> ids_;
};

std::u16string DecodeString(const XmlElement& e) {
  if (IsNil(e)) return {};
  if (!e.children.empty()) throw Error("a text value holds elements");
  return base::text::FromUtf8(e.text);
}

std::int32_t DecodeInt(const XmlElement& e) {
  if (IsNil(e)) throw Error("an integer value is nil");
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
  if (s.empty() || s.size() > 11) throw Error("not an integer: '" + e.text + "'");
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw Error("not an integer: '" + e.text + "'");
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw Error("integer out of range: '" + e.text + "'");
  return static_cast<std::int32_t>(value);
}

Value Decode(const XmlElement& accessor, ValueKind kind, const References& refs) {
  const XmlElement& e = refs.Resolve(accessor);
  switch (kind) {
    case ValueKind::String: return DecodeString(e);
    case ValueKind::Int: return DecodeInt(e);
    case ValueKind::StringArray: break;
  }
  StringArray items;
  if (IsNil(e)) return items;
  for (const XmlElement& item : e.children) items.push_back(DecodeString(refs.Resolve(item)));
  return items;
}

}  // namespace

Value ReadReply(std::string_view xml, Operation op, const XmlLimits& limits) {
  const XmlElement root = ParseXml(xml, limits);
  const XmlElement& body = BodyOf(root);
  for (const XmlElement& entry : body.children)
    if (entry.ns == kEnvelopeNs && entry.local == "Fault") ThrowFault(entry);
  const XmlElement* response = nullptr;
  for (const XmlElement& entry : body.children) {
    if (IsRoot(entry)) {
      response = &entry;
      break;
    }
  }
  if (!response) throw Error("reply Body is empty");
  if (response->children.empty()) throw Error("reply carries no result");
  const References refs(body);
  return Decode(response->children.front(), Spec(op).result, refs);
}

Request ReadRequest(std::string_view xml, const XmlLimits& limits) {
  const XmlElement root = ParseXml(xml, limits);
  const XmlElement& body = BodyOf(root);
  const XmlElement* call = nullptr;
  for (const XmlElement& entry : body.children) {
    if (IsRoot(entry)) {
      call = &entry;
      break;
    }
  }
  if (!call) throw Error("request Body is empty");
  const auto op = FindOperation(call->local);
  if (!op) throw Error("unknown operation '" + call->local + "'");
  const References refs(body);
  Request request{*op, {}};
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
