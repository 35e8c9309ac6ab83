// The number-range dialog's checks.
#include <gtest/gtest.h>

#include "core/addressbook/number_range_input.h"

namespace core::addressbook {
namespace {

// The largest count CheckNumberRange accepts; a range of exactly this many numbers still passes,
// as the last test shows.
constexpr std::int64_t kCap = 1000000;

// Count is the number of prefixes from start to end times, for each tail, ten to the power of the
// digits left to reach 11. For example, "1380000" to "1380001" with tails "5,67" gives 2 *
// (10^(11-7-1) + 10^(11-7-2)) = 2 * 1100. With no tails each prefix counts 10^4, and the empty
// entries in ",,5,," are skipped.
TEST(NumberRangeInput, TableOfRanges) {
  struct Case {
    const char16_t *start, *end, *tails;
    const char16_t* error;  // nullptr: accepted
    std::int64_t count;
  };
  const Case cases[] = {
      {u"1380000", u"138000", u"", u"结束号段与开始号段的长度应保持一致！", 0},
      {u"1380001", u"1380000", u"", u"结束号段不能小于开始号段！", 0},
      {u"", u"", u"", u"开始号段和结束号段必须是数字！", 0},
      {u"13a", u"139", u"", u"开始号段和结束号段必须是数字！", 0},
      {u"1380000", u"1380000", u"", nullptr, 10000},        // one prefix, 4 free digits
      {u"1380000", u"1380001", u"5,67", nullptr, 2 * (1000 + 100)},
      {u"1380000", u"1380001", u"5，67", nullptr, 2 * (1000 + 100)},  // full-width comma
      {u"1380000", u"1380000", u",,5,,", nullptr, 1000},
      {u"1380000", u"1380000", u"5x", u"尾数只能是数字，多个尾数用“，”分割！", 0},
      {u"13800000", u"13800000", u"12345", u"号段与尾数的总长度不能超过11位！", 0},
      {u"13800000", u"13800000", u"123", nullptr, 1},       // exactly 11 digits
      {u"138000000000", u"138000000000", u"", u"号段与尾数的总长度不能超过11位！", 0},
      {u"13800000000", u"13800000009", u"", nullptr, 10},
  };
  for (const Case& c : cases) {
    const TNumberRangeInput r = CheckNumberRange(c.start, c.end, c.tails, kCap);
    if (c.error) {
      EXPECT_EQ(r.Error, c.error) << static_cast<int>(std::u16string(c.start).size());
    } else {
      EXPECT_EQ(r.Error, u"");
      EXPECT_EQ(r.Count, c.count);
      EXPECT_EQ(r.StartNum, c.start);
      EXPECT_EQ(r.EndNum, c.end);
      // An accepted full-width comma does not survive in the returned tails.
      EXPECT_EQ(r.Tails.find(u'，'), std::u16string::npos);
    }
  }
}

// The refusal text comes from RangeTooLargeText with the count and the cap, and it spells the
// count out as plain digits.
TEST(NumberRangeInput, CountAboveTheCapIsRefusedWithItsSize) {
  // 130..139 with 8 free digits: 10 * 10^8 numbers, far beyond 32 bits' reach too.
  const TNumberRangeInput r = CheckNumberRange(u"130", u"139", u"", kCap);
  EXPECT_EQ(r.Error, RangeTooLargeText(1000000000, kCap));
  EXPECT_NE(r.Error.find(u"1000000000"), std::u16string::npos);
  // The widest possible range does not overflow.
  const TNumberRangeInput wide = CheckNumberRange(u"0", u"9", u"", kCap);
  EXPECT_FALSE(wide.Error.empty());
  EXPECT_GT(wide.Count, kCap);
  // Exactly at the cap passes: 100 prefixes with 4 free digits.
  EXPECT_EQ(CheckNumberRange(u"1380000", u"1380099", u"", kCap).Error, u"");
  EXPECT_EQ(CheckNumberRange(u"1380000", u"1380099", u"", kCap).Count, 1000000);
}

}  // namespace
}  // namespace core::addressbook
