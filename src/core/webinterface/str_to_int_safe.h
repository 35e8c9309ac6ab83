// Text to integer for replies and fields that may hold anything.
#pragma once

#include <optional>
#include <string_view>

namespace core {

// The decimal 32-bit integer written in s: leading blanks and one sign are
// allowed, nothing else; nothing for the empty text, any other character or
// a value out of range.
std::optional<int> ParseInt32(std::u16string_view s);

// ParseInt32, with -1 for a failure. A written "-1" and a failure read the
// same; callers that must tell them apart use ParseInt32.
int StrToIntSafe(std::u16string_view s);

}  // namespace core
