/*
 * Turns the buffer a file dialog filled into full paths, joining each name of a multi-select
 * answer to its folder.
 */
#include "ui/dialogs/dialog_result.h"

namespace ui {
namespace {

// The text from `at` to the next NUL (or the buffer's end).
std::u16string_view TextAt(std::u16string_view buffer, std::size_t at) {
  if (at >= buffer.size()) return {};
  const std::u16string_view rest = buffer.substr(at);
  return rest.substr(0, rest.find(u'\0'));
}

}  // namespace

std::vector<std::u16string> ChosenPaths(std::u16string_view buffer, std::size_t nameOffset, bool multiSelect) {
  const std::u16string_view first = TextAt(buffer, 0);
  if (first.empty()) return {};
  // Without these signs, the first text is the single full path and whatever follows its NUL is
  // ignored.
  const bool severalNames = multiSelect && nameOffset == first.size() + 1 && !TextAt(buffer, nameOffset).empty();
  if (!severalNames) return {std::u16string(first)};
  std::u16string folder(first);
  if (folder.back() != u'\\') folder += u'\\';
  std::vector<std::u16string> paths;
  for (std::size_t at = nameOffset;;) {
    const std::u16string_view name = TextAt(buffer, at);
    // The empty text at the closing double NUL, or the buffer's end, stops the loop.
    if (name.empty()) break;
    paths.push_back(folder + std::u16string(name));
    at += name.size() + 1;
  }
  return paths;
}

}  // namespace ui
