// The element tree the XML reader produces. Names are kept both as written
// and resolved against the namespace declarations in scope, so SOAP readers
// can match on (namespace, local name) whatever prefixes a peer chose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core::soap {

struct XmlAttribute {
  std::string qname;  // as written, e.g. "xsi:type"
  std::string ns;     // resolved namespace URI; empty for unprefixed names
  std::string local;
  std::string value;  // entities and character references decoded
};

struct XmlElement {
  std::string qname;
  std::string ns;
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
