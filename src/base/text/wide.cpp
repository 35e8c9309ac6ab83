/*
 * Both conversions pass through UTF-16, so ill-formed input becomes U+FFFD there.
 */
#include "base/text/wide.h"

namespace base::text {

std::wstring WideFromUtf8(std::string_view text) { return ToWide(FromUtf8(text)); }

std::string Utf8FromWide(std::wstring_view text) { return ToUtf8(FromWide(text)); }

}  // namespace base::text
