/*
 * Three independent UTF-16 text helpers: trimming a path to its directory, splitting off a leading
 * field, and exact lookup in a string list.
 */
#include "core/params/shared_routines.h"

namespace core {

std::u16string GetFilePath(std::u16string_view fileName) {
  const size_t last = fileName.find_last_of(u"\\:");
  return last == std::u16string_view::npos ? std::u16string() : std::u16string(fileName.substr(0, last + 1));
}

std::u16string SplitFirst(std::u16string_view separator, std::u16string& text) {
  // An empty separator counts as not found, so all of the text is returned and text is emptied.
  const size_t at = separator.empty() ? std::u16string::npos : text.find(separator);
  if (at == std::u16string::npos) {
    std::u16string head = std::move(text);
    text.clear();
    return head;
  }
  std::u16string head = text.substr(0, at);
  text.erase(0, at + 1);
  return head;
}

int StringsIndexOf(const base::text::TStringList& strings, std::u16string_view s) {
  for (int i = 0; i < strings.Count(); ++i) {
    if (strings[i] == s) return i;
  }
  return -1;
}

}  // namespace core
