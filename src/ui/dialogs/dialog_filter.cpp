#include "ui/dialogs/dialog_filter.h"

namespace ui {

std::vector<TFilterPair> ParseFilter(std::u16string_view filter) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  while (start <= filter.size()) {
    const size_t bar = filter.find(u'|', start);
    const size_t end = bar == std::u16string_view::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  std::vector<TFilterPair> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) continue;
    out.push_back({std::u16string(parts[i]), std::u16string(parts[i + 1])});
  }
  return out;
}

std::u16string PlatformFilter(std::u16string_view filter) {
  std::u16string out;
  for (const TFilterPair& p : ParseFilter(filter)) {
    out += p.Description;
    out += u'\0';
    out += p.Pattern;
    out += u'\0';
  }
  if (!out.empty()) out += u'\0';
  return out;
}

}  // namespace ui
