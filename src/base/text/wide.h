// The boundary between the program's two string types. base and core keep
// UTF-16 text in std::u16string; the framework and the windows code above it
// keep std::wstring, which is UTF-16 on Windows as well. Text crosses between
// them only here:
//   ToWide / FromWide          std::u16string <-> std::wstring
//   WideFromUtf8 / Utf8FromWide  narrow UTF-8 (class names, exception texts,
//                              identifiers) <-> std::wstring
// Controls take and give std::wstring; a page that holds core text converts
// where it hands it to a control, with these and nothing else.
#pragma once

#include <string>
#include <string_view>

#include "base/text/encoding.h"

namespace base::text {

// Ill-formed UTF-8 becomes U+FFFD, as FromUtf8 does.
std::wstring WideFromUtf8(std::string_view text);
// An unpaired surrogate becomes U+FFFD, as ToUtf8 does.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace base::text
