/*
 * Turns a text file's bytes into UTF-16, and a leading mark chooses the reader. A three-byte mark
 * sends the rest to FromUtf8, and the two two-byte marks send it to the little- or big-endian
 * UTF-16 reader. Bytes without a mark are read as GBK, and the mark itself is dropped.
 */
#include "base/text/encoding.h"

namespace base::text {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // Little-endian bytes 0x41 0x00 give unit 0x0041; in big-endian order the same unit arrives as
    // 0x00 0x41.
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  // A trailing odd byte becomes one U+FFFD.
  if (bytes.size() % 2 != 0) units.push_back(kReplacement);
  // Only whole surrogate pairs stay.
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      units[i] = kReplacement;
    }
  }
  return units;
}

}  // namespace

std::u16string FromTextFile(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  if (StartsWith(bytes, "\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
  return FromGbk(bytes);
}

}  // namespace base::text
