// The service's endpoint rule and the proxy factory.
#pragma once

#include <memory>
#include <string>

#include "core/webservice/http_rio.h"
#include "core/webservice/sms_web_service.h"

namespace core {

// The provider's host is an installation value, not the program's.
inline constexpr wchar_t kProviderHost[] = L"localhost";
inline constexpr wchar_t kServicePath[] = L"/smsservice/services/SmsWebService";

// "http://" + provider host + ":9080" + the service path (+ "?wsdl").
std::wstring BuiltInEndpoint(bool UseWSDL);

// Addr is the configured [URL] sms value (empty: the built-in endpoint). The
// transport object is created when none is given; either way the returned
// interface shares ownership of it.
std::shared_ptr<SmsWebService> GetSmsWebService(bool UseWSDL, std::wstring Addr,
                                                std::shared_ptr<THTTPRIO> HTTPRIO = nullptr);

}  // namespace core
