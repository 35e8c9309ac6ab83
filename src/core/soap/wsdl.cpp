/*
 * Parses the whole description and walks from definitions to service, port and soap:address,
 * matching the service and the port by their name attributes. It returns the first non-empty
 * location it finds, and throws when none is found.
 */
#include "core/soap/wsdl.h"

#include "core/soap/soap_error.h"

namespace core::soap {

namespace {
constexpr std::string_view kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view kWsdlSoapNs = "http://schemas.xmlsoap.org/wsdl/soap/";

// The element must be in the WSDL namespace with that local name, and its name attribute must be
// equal exactly. An element with no name attribute never matches.
bool Named(const XmlElement& e, std::string_view local, std::string_view name) {
  if (e.ns != kWsdlNs || e.local != local) return false;
  const XmlAttribute* a = e.Attribute("", "name");
  return a && a->value == name;
}
}  // namespace

std::string FindServiceAddress(std::string_view wsdl, std::string_view service, std::string_view port,
                               const XmlLimits& limits) {
  const XmlElement root = ParseXml(wsdl, limits);
  if (root.ns != kWsdlNs || root.local != "definitions") throw Error("not a service description");
  for (const XmlElement& s : root.children) {
    if (!Named(s, "service", service)) continue;
    for (const XmlElement& p : s.children) {
      if (!Named(p, "port", port)) continue;
      for (const XmlElement& address : p.children) {
        if (address.ns != kWsdlSoapNs || address.local != "address") continue;
        const XmlAttribute* location = address.Attribute("", "location");
        // An empty or missing location is skipped, and the search goes on through later addresses,
        // ports and services with the same names.
        if (location && !location->value.empty()) return location->value;
      }
    }
  }
  throw Error("service description names no address for " + std::string(service) + "/" + std::string(port));
}

}  // namespace core::soap
