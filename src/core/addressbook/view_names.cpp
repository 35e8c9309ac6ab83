/*
 * Checks and keeps grid view names. IsPlainFileName and its device-name test decide whether a
 * trimmed name can stand as a file name. NewViewNameProblem adds the reserved layout files and the
 * views already listed. ParseViewList and FormatViewList read and write the list file, one name
 * per line. Case is folded only for ASCII letters.
 */
#include "core/addressbook/view_names.h"

#include <array>

#include "base/text/trim.h"

namespace core::addressbook {

namespace {

using base::text::TrimBlanks;

// Only a..z are folded; every other character, Chinese included, compares as it is.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool IsDeviceName(std::u16string_view name) {
  // The stem is everything before the first dot, so "com3.txt" and "nul.a.b" are caught through
  // "com3" and "nul".
  const std::u16string_view stem = name.substr(0, name.find(u'.'));
  static constexpr std::array<std::u16string_view, 4> plain{u"CON", u"PRN", u"AUX", u"NUL"};
  for (std::u16string_view d : plain)
    if (SameIgnoringCase(TrimBlanks(stem), d)) return true;
  const std::u16string_view trimmed = TrimBlanks(stem);
  // Only the digits 1..9 count, so "COM0" and "LPT10" pass.
  if (trimmed.size() == 4 && trimmed[3] >= u'1' && trimmed[3] <= u'9') {
    const std::u16string_view head = trimmed.substr(0, 3);
    if (SameIgnoringCase(head, u"COM") || SameIgnoringCase(head, u"LPT")) return true;
  }
  return false;
}

}  // namespace

bool IsPlainFileName(std::u16string_view raw) {
  const std::u16string name(TrimBlanks(raw));
  if (name.empty() || name.front() == u'.' || name.back() == u'.') return false;
  for (char16_t c : name) {
    // Code units below 0x20 are control characters.
    if (c < 0x20) return false;
    if (std::u16string_view(u"\\/<>:\"|?*").find(c) != std::u16string_view::npos) return false;
  }
  return !IsDeviceName(name);
}

std::u16string NewViewNameProblem(std::u16string_view raw, const std::vector<std::u16string>& existing) {
  const std::u16string name(TrimBlanks(raw));
  if (!IsPlainFileName(name)) return kViewNameMissing;
  const std::u16string file = name + kLayoutExtension;
  // Example: "GrdAddress" becomes "GrdAddress.cfg", which matches the old default layout file when
  // case is ignored, so the name is taken.
  if (SameIgnoringCase(file, kOldDefaultLayoutFile) || SameIgnoringCase(file, kCallHistoryLayoutFile))
    return kViewNameTaken;
  for (const std::u16string& e : existing)
    if (SameIgnoringCase(TrimBlanks(e), name)) return kViewNameTaken;
  return {};
}

std::vector<std::u16string> ParseViewList(std::u16string_view text) {
  std::vector<std::u16string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find(u'\n', at);
    if (nl == std::u16string_view::npos) nl = text.size();
    std::u16string_view line = text.substr(at, nl - at);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    // Lines are kept as read, including blanks around the name; only a trailing CR is removed.
    if (!TrimBlanks(line).empty()) out.emplace_back(line);
    at = nl + 1;
  }
  return out;
}

std::u16string FormatViewList(const std::vector<std::u16string>& names) {
  std::u16string out;
  // Every name ends with CR LF, the last one too. ParseViewList reads this text back into the same
  // names, provided none is blank or holds a line break.
  for (const std::u16string& n : names) out += n + u"\r\n";
  return out;
}

}  // namespace core::addressbook
