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

}  // namespace ui
