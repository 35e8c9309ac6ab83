// Namespace URIs of SOAP 1.1 with SOAP encoding, and the service's own.
#pragma once

#include <string_view>

namespace core::soap {

inline constexpr std::string_view kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr std::string_view kXsdNs = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kSoap12EnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";

// The provider's target namespace is an installation value; this is the one
// the client and the stand-in service agree on unless told otherwise.
inline constexpr std::string_view kServiceNs = "http://smsservice.sms";

}  // namespace core::soap
