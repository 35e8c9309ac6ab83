// Small text routines every window shares.
#pragma once

#include <string>
#include <string_view>

#include "base/text/string_list.h"

namespace core {

// The part of fileName up to and including its last '\' or ':'; empty when
// there is none. With the executable's full path it gives the program directory.
std::u16string GetFilePath(std::u16string_view fileName);

// When separator occurs in text: returns the part before its first occurrence
// and leaves in text what follows that position, skipping exactly one
// character (so only the first character of a longer separator is skipped).
// Otherwise returns all of text and empties it.
std::u16string SplitFirst(std::u16string_view separator, std::u16string& text);

// Index of the first item equal to s, compared exactly (letter case counts),
// or -1.
int StringsIndexOf(const base::text::TStringList& strings, std::u16string_view s);

}  // namespace core
