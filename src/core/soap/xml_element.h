// The element tree the XML reader produces. Names are kept both as written
// and resolved against the namespace declarations in scope, so SOAP readers
// can match on (namespace, local name) whatever prefixes a peer chose.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace core::soap {

// A resolved namespace URI. The reader keeps one copy of each URI per
// document and every name in that namespace shares it, so a long URI costs
// its bytes once, not once per element. Empty: no namespace.
class XmlNamespace {
 public:
  XmlNamespace() = default;
  explicit XmlNamespace(std::shared_ptr<const std::string> uri) : uri_(std::move(uri)) {}

  std::string_view View() const { return uri_ ? std::string_view(*uri_) : std::string_view(); }
  operator std::string_view() const { return View(); }
  bool empty() const { return View().empty(); }
  std::string str() const { return std::string(View()); }

  friend bool operator==(const XmlNamespace& a, const XmlNamespace& b) { return a.View() == b.View(); }
  friend bool operator==(const XmlNamespace& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& out, const XmlNamespace& ns) { return out << ns.View(); }

 private:
  std::shared_ptr<const std::string> uri_;
};

struct XmlAttribute {
  std::string qname;  // as written, e.g. "xsi:type"
  XmlNamespace ns;    // resolved namespace URI; empty for unprefixed names
  std::string local;
  std::string value;  // entities and character references decoded
};

struct XmlElement {
  std::string qname;
  XmlNamespace ns;
  std::string local;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlElement> children;
  // The character data directly inside this element (text and CDATA of all
  // its text runs, in order), line ends normalised as XML requires.
  std::string text;

  const XmlAttribute* Attribute(std::string_view ns, std::string_view local) const;
  // The first child element with this local name, in any namespace.
  const XmlElement* Child(std::string_view local) const;
};

}  // namespace core::soap
