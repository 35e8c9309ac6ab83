/*
 * Checks three text helpers of the workbook code against fixed cases. NumberText writes numbers as
 * plain digits up to 16 places, -0 as 0 and 1e20 as 1E+20. StoredDateText gives a date, date-time
 * or bare time the full stored form, puts a bare time on 1899-12-30, and gives no value for a bad
 * month or a non-date. DisplayWidth counts wide characters, full-width punctuation included, as
 * two.
 */
#include <gtest/gtest.h>

#include "core/workbook/cell_text.h"

namespace core::workbook {
namespace {

TEST(CellText, NumbersReadAsAPersonSeesThem) {
  const struct {
    double value;
    const char16_t* text;
  } cases[] = {
      {13812345678.0, u"13812345678"},     // a mobile number stored as a number
      {0.0, u"0"},                         {-0.0, u"0"},
      {-5.0, u"-5"},                       {42.0, u"42"},
      {2.5, u"2.5"},                       {0.1, u"0.1"},
      {1234567890123456.0, u"1234567890123456"},
      {-3.125, u"-3.125"},                 {1e20, u"1E+20"},
  };
  // Each failure prints the value it came from.
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(CellText, DatesAndTimesTakeTheStoredForm) {
  const struct {
    const char16_t* in;
    const char16_t* out;  // nullptr: no date
  } cases[] = {
      {u"2024-05-01", u"2024-05-01 00:00:00"},
      {u"2024-05-01 13:45:30", u"2024-05-01 13:45:30"},
      {u"13:45:30", u"1899-12-30 13:45:30"},
      {u"2024-13-01", nullptr},
      {u"hello", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = StoredDateText(c.in);
    if (c.out) {
      ASSERT_TRUE(got.has_value()) << std::string(c.in, c.in + std::char_traits<char16_t>::length(c.in)).size();
      EXPECT_EQ(*got, c.out);
    } else {
      EXPECT_FALSE(got.has_value());
    }
  }
}

TEST(CellText, WideCharactersTakeTwoCells) {
  EXPECT_EQ(DisplayWidth(u"13812345678"), 11);
  EXPECT_EQ(DisplayWidth(u"手机号码"), 8);
  EXPECT_EQ(DisplayWidth(u"A短信，"), 7);  // the full-width comma is wide too
  EXPECT_EQ(DisplayWidth(u""), 0);
}

}  // namespace
}  // namespace core::workbook
