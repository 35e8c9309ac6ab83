/*
 * Makes what() "SOAP Fault", code and message in UTF-8, leaving detail out, while all three UTF-16
 * texts are kept unchanged.
 */
#include "core/soap/soap_error.h"

#include "base/text/encoding.h"

namespace core::soap {

Fault::Fault(std::u16string code, std::u16string message, std::u16string detail)
    : Error("SOAP Fault " + base::text::ToUtf8(code) + ": " + base::text::ToUtf8(message)),
      code_(std::move(code)),
      message_(std::move(message)),
      detail_(std::move(detail)) {}

}  // namespace core::soap
