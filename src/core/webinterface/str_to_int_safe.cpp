/*
 * Parses decimal 32-bit integers, with StrToIntSafe folding any failure into -1.
 */
#include "core/webinterface/str_to_int_safe.h"

#include <cstdint>

namespace core {

std::optional<int> ParseInt32(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  // A lone sign or blanks alone leave no digits; trailing blanks are refused by the digit loop.
  if (i == s.size()) return std::nullopt;
  // Accumulated as a magnitude so that INT32_MIN itself still fits.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    value = value * 10 + (s[i] - u'0');
    // Checked after each digit, so the 64-bit value never passes 2147483648 before a refusal:
    // "-2147483648" passes, "2147483648" does not.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value);
}

int StrToIntSafe(std::u16string_view s) { return ParseInt32(s).value_or(-1); }

}  // namespace core
