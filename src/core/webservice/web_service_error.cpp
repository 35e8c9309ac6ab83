/*
 * Each error keeps its wide message for Message() and hands a UTF-8 copy of it to
 * std::runtime_error, so what() gives the same text.
 */
#include "core/webservice/web_service_error.h"

#include "base/text/encoding.h"

namespace core {

EWebServiceError::EWebServiceError(std::wstring message)
    : std::runtime_error(base::text::ToUtf8(base::text::FromWide(message))), message_(std::move(message)) {}

ETransportError::ETransportError(std::wstring message, std::uint32_t code)
    : EWebServiceError(std::move(message)), code_(code) {}

// Status 500 with text "Internal Server Error" gives "HTTP 500 Internal Server Error"; an empty
// text leaves "HTTP 500".
EHttpError::EHttpError(int status, std::wstring statusText)
    : EWebServiceError(L"HTTP " + std::to_wstring(status) + (statusText.empty() ? L"" : L" " + statusText)),
      status_(status) {}

ESoapFault::ESoapFault(std::wstring faultCode, std::wstring faultString)
    : EWebServiceError(L"SOAP Fault " + faultCode + L": " + faultString),
      faultCode_(std::move(faultCode)),
      faultString_(std::move(faultString)) {}

}  // namespace core
