// Trimming typed and read text at both ends.
#pragma once

#include <string_view>

namespace base::text {

// Blanks are the space and every control character below it (tab, CR, LF,
// ...); other spaces (U+00A0, U+3000) are text. The view looks into `s`.
std::u16string_view TrimBlanks(std::u16string_view s);

// Spaces and tabs only: a line break or other control character is kept, so
// that the date-time reader refuses it.
std::string_view TrimSpacesAndTabs(std::string_view s);

}  // namespace base::text
