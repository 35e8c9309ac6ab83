/*
 * Splits the '|'-separated filter text into description and pattern pairs. These pairs feed the
 * platform's NUL-separated list and a save dialog's default extension.
 */
#include "ui/dialogs/dialog_filter.h"

namespace ui {

std::vector<TFilterPair> ParseFilter(std::u16string_view filter) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  // The <= keeps a final empty part after a trailing bar: "a|b|" gives "a", "b" and "".
  while (start <= filter.size()) {
    const size_t bar = filter.find(u'|', start);
    const size_t end = bar == std::u16string_view::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  std::vector<TFilterPair> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    // Parts pair up in twos, so an odd last part is dropped; a pair with only one side empty is
    // kept.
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

std::u16string FilterExtension(std::u16string_view filter, int filterIndex) {
  const std::vector<TFilterPair> pairs = ParseFilter(filter);
  if (pairs.empty()) return {};
  const bool inRange = filterIndex >= 1 && static_cast<std::size_t>(filterIndex) <= pairs.size();
  const std::size_t index = inRange ? static_cast<std::size_t>(filterIndex - 1) : 0;
  std::u16string_view pattern = pairs[index].Pattern;
  pattern = pattern.substr(0, pattern.find(u';'));
  while (!pattern.empty() && pattern.front() == u' ') pattern.remove_prefix(1);
  while (!pattern.empty() && pattern.back() == u' ') pattern.remove_suffix(1);
  if (pattern.size() < 3 || pattern.substr(0, 2) != u"*.") return {};
  const std::u16string_view extension = pattern.substr(1);
  // "*.xls" gives the extension ".xls", while "*.tar.gz" or "*.x?" gives none.
  if (extension.find_first_of(u"*?.", 1) != std::u16string_view::npos) return {};
  return std::u16string(extension);
}

std::u16string WithDefaultExtension(std::u16string_view name, std::u16string_view extension) {
  std::u16string out(name);
  if (extension.empty()) return out;
  const std::size_t separator = out.find_last_of(u"\\/:");
  const std::size_t part = separator == std::u16string::npos ? 0 : separator + 1;
  // Trailing dots are removed first, so "report." becomes "report.xls". "report.txt" and
  // ".profile" already have a dot and stay as they are.
  std::size_t end = out.size();
  while (end > part && out[end - 1] == u'.') --end;
  if (end == part) return out;  // no file name typed
  if (out.find(u'.', part) < end) return out;
  out.resize(end);
  out += extension;
  return out;
}

}  // namespace ui
