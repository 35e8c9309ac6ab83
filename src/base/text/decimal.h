// Whole numbers as the program's text: plain decimal digits, a leading "-"
// for negatives, as std::to_string writes them.
#pragma once

#include <string>

namespace base::text {

inline std::u16string Decimal(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace base::text
