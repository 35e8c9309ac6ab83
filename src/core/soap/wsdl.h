// The one thing the client takes from a service description: the endpoint
// address of a named port of a named service.
#pragma once

#include <string>
#include <string_view>

#include "core/soap/xml_reader.h"

namespace core::soap {

// The location of the SOAP address of port `port` in service `service`.
// Throws Error when the description has no such port or address.
std::string FindServiceAddress(std::string_view wsdl, std::string_view service, std::string_view port,
                               const XmlLimits& limits = {});

}  // namespace core::soap
