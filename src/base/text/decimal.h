// Whole numbers as the program's text: plain decimal digits, a leading "-"
// for negatives, as std::to_string writes them; the same with leading zeros
// up to a width (date and time fields); and the test for a digit run.
#pragma once

#include <string>
#include <string_view>

namespace base::text {

inline std::u16string Decimal(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// `v` in decimal with zeros in front up to `width` characters; a longer
// number stands as it is.
inline std::u16string Padded(long long v, int width) {
  std::u16string s = Decimal(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), u'0');
  return s;
}

// A non-empty run of the ASCII digits 0-9 (no sign, no other digits).
inline bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace base::text
