/*
 * Builds the built-in endpoint and points a transport object at an address, either as a service
 * description or as the direct call URL.
 */
#include "core/webservice/get_sms_web_service.h"

namespace core {

std::wstring BuiltInEndpoint(bool UseWSDL) {
  std::wstring addr = std::wstring(L"http://") + kProviderHost + L":9080" + kServicePath;
  if (UseWSDL) addr += L"?wsdl";
  return addr;
}

std::shared_ptr<SmsWebService> GetSmsWebService(bool UseWSDL, std::wstring Addr, std::shared_ptr<THTTPRIO> HTTPRIO) {
  if (Addr.empty()) Addr = BuiltInEndpoint(UseWSDL);
  if (!HTTPRIO) HTTPRIO = std::make_shared<THTTPRIO>();
  // The other mode's setting is cleared, so a reused transport does not keep it.
  if (UseWSDL) {
    HTTPRIO->WSDLLocation = Addr;
    HTTPRIO->Service = L"SmsWebServiceService";
    HTTPRIO->Port = L"SmsWebService";
    HTTPRIO->URL.clear();
  } else {
    HTTPRIO->URL = Addr;
    HTTPRIO->WSDLLocation.clear();
  }
  return HTTPRIO;
}

}  // namespace core
