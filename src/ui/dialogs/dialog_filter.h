// The class library's filter text for file dialogs, "Description|*.ext|..."
// (pairs separated by '|'), turned into the pairs and into the platform's
// NUL-separated form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct TFilterPair {
  std::u16string Description;
  std::u16string Pattern;
  bool operator==(const TFilterPair&) const = default;
};

// A trailing description without a pattern is dropped: it would match
// nothing. Blank pairs ("||") are dropped too.
std::vector<TFilterPair> ParseFilter(std::u16string_view filter);
// "Description\0pattern\0...\0\0"; empty when there are no pairs.
std::u16string PlatformFilter(std::u16string_view filter);

// The extension a save dialog gives a name typed without one: that of the
// first pattern of the chosen pair (1-based; out of range counts as the
// first), with its dot: ".xls" for "*.xls;*.xlt". Empty when that pattern
// names no one extension ("*.*", "*", "data.*").
std::u16string FilterExtension(std::u16string_view filter, int filterIndex);

// `name` with `extension` added when its file name part (after the last
// "\", "/" or ":") has none; trailing dots, which the file system drops,
// go first. Unchanged when `extension` or the file name part is empty.
std::u16string WithDefaultExtension(std::u16string_view name, std::u16string_view extension);

}  // namespace ui
