// The checks of the number-range dialog before it hands its three texts to
// the compose page: start and end of the range of leading digits and the
// optional tails ("，" is taken as ",").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core::addressbook {

inline constexpr int kMobileDigits = 11;

// The dialog's warnings.
inline constexpr char16_t kRangeLengthMismatch[] = u"结束号段与开始号段的长度应保持一致！";
inline constexpr char16_t kRangeEndBeforeStart[] = u"结束号段不能小于开始号段！";
inline constexpr char16_t kRangeNotDigits[] = u"开始号段和结束号段必须是数字！";
inline constexpr char16_t kRangeTailsNotDigits[] = u"尾数只能是数字，多个尾数用“，”分割！";
inline constexpr char16_t kRangeTooLong[] = u"号段与尾数的总长度不能超过11位！";

struct TNumberRangeInput {
  std::u16string Error;  // empty: accepted
  std::u16string StartNum, EndNum, Tails;  // Tails with "，" turned into ","
  std::int64_t Count = 0;  // numbers the range generates
};

// Order of the checks: both fields non-empty digits, equal lengths, end not
// before start, tails digits (empty tails between commas are ignored), start
// plus the longest tail at most 11 digits, count (range size times the tails'
// numbers of middles, in 64 bits) at most `cap`.
TNumberRangeInput CheckNumberRange(std::u16string_view start, std::u16string_view end, std::u16string_view tails,
                                   std::int64_t cap);

// The refusal shown for a range above the cap.
std::u16string RangeTooLargeText(std::int64_t count, std::int64_t cap);

}  // namespace core::addressbook
