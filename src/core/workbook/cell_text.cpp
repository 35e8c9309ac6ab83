/*
 * Turns cell values into the text that the reader and writer show. Whole numbers print as plain
 * digits and other numbers with 15 significant digits. Date texts are normalised through the
 * stored-date parser, and text width is counted in character cells. The functions keep no state;
 * Widen and IsWide are local helpers.
 */
#include "core/workbook/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/db/stored_date.h"

namespace core::workbook {
namespace {

// Maps each byte to the code point of the same value, so it suits only ASCII, such as the output
// of to_chars.
std::u16string Widen(const char* ascii) {
  std::u16string out;
  for (const char* p = ascii; *p != '\0'; ++p) out += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return out;
}

bool IsWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

std::u16string NumberText(double value) {
  if (!std::isfinite(value)) return Widen(std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF"));
  // Also catches -0.0, which compares equal, so it reads "0" and not "-0".
  if (value == 0.0) return u"0";
  // Every whole number below 10^16 is exact in a double: all its digits show.
  if (std::fabs(value) < 1e16 && value == std::floor(value)) {
    // Below 10^16 the cast cannot overflow. Digits are written backwards from the buffer's end:
    // -507 gives 7, then 0, then 5, then the sign.
    const auto whole = static_cast<std::int64_t>(value);
    std::uint64_t magnitude = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    char16_t digits[24];
    char16_t* p = digits + sizeof digits / sizeof digits[0];
    do {
      *--p = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (whole < 0) *--p = u'-';
    return std::u16string(p, digits + sizeof digits / sizeof digits[0]);
  }
  char buf[64];
  // One byte is kept back for the terminator. General format with 15 digits gives "0.1" for 0.1
  // and "1e+20" for 1e20, which the loop below turns into "1E+20".
  const auto result = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 15);
  *result.ptr = '\0';
  for (char* c = buf; c != result.ptr; ++c)
    if (*c == 'e') *c = 'E';
  return Widen(buf);
}

std::optional<std::u16string> StoredDateText(std::u16string_view text) {
  std::u16string full(text);
  // A time alone ("hh:mm:ss") is a fraction of day 0.
  if (text.size() == 8 && text[2] == u':' && text[5] == u':') full = u"1899-12-30 " + full;
  // Accepted input comes back in the stored form; text the parser rejects yields nullopt.
  const auto date = core::db::ParseStoredDate(full);
  if (!date) return std::nullopt;
  return core::db::FormatStoredDate(*date);
}

int DisplayWidth(std::u16string_view text) {
  int width = 0;
  for (char16_t c : text) {
    if (c < 0x1100) {  // Latin, Greek, Cyrillic, ...: one cell
      ++width;
      continue;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) continue;  // the second half of a pair adds nothing
    // A high surrogate counts 2 for its whole pair, so any character beyond U+FFFF counts as wide.
    // "a中" is 3 cells.
    width += IsWide(c) || (c >= 0xD800 && c <= 0xDBFF) ? 2 : 1;
  }
  return width;
}

}  // namespace core::workbook
