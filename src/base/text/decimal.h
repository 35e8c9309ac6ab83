// Whole numbers as the program's text: plain decimal digits, a leading "-"
// for negatives, as std::to_string writes them; and the test for a digit run.
#pragma once

#include <string>
#include <string_view>

namespace base::text {

inline std::u16string Decimal(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// A non-empty run of the ASCII digits 0-9 (no sign, no other digits).
inline bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace base::text
