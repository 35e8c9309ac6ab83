/*
 * Turns number-list files into lines: the bytes are read whole, decoded by FromTextFile and split
 * at each LF, dropping one CR before it. SentRowNumbers picks either a row's own number or the
 * lines of such a file.
 */
#include "core/store/number_file.h"

#include <system_error>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"

namespace core {

std::optional<std::vector<std::u16string>> ReadNumberFile(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing path or a directory reads as nullopt, without throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto bytes = base::text::ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  const std::u16string text = base::text::FromTextFile(*bytes);
  std::vector<std::u16string> lines;
  size_t start = 0;
  // The loop ends once start reaches the size, so "a\r\nb\n" gives "a" and "b", and an empty file
  // gives an empty list rather than nullopt.
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == u'\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::u16string>> SentRowNumbers(int listCount, const std::u16string& sendList) {
  if (listCount == 1) return std::vector<std::u16string>{sendList};
  return ReadNumberFile(std::filesystem::path(sendList));
}

}  // namespace core
