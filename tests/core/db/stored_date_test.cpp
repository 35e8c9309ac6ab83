// The one stored date form and the Jet format patterns.
#include <gtest/gtest.h>

#include "core/db/stored_date.h"

namespace {

using core::db::FormatStoredDate;
using core::db::ParseStoredDate;

// Accepted forms include -, / or . separators, a T before the time, dropped fractions, trimmed
// blanks, a lone date meaning midnight, one-digit minutes and seconds, and AM/PM or 上午/下午 before
// or after the time. 12:00:00 AM gives 00:00:00, 上午 12:30 gives 00:30, and 12:15 pm stays 12:15.
TEST(StoredDate, CommonWrittenFormsBecomeTheStoredForm) {
  struct Case {
    const char16_t* text;
    const char16_t* stored;  // nullptr: refused
  };
  const Case cases[] = {
      {u"2024-05-01 09:30:00", u"2024-05-01 09:30:00"},
      {u" 2024/5/1 9:30:07 ", u"2024-05-01 09:30:07"},
      {u"2024.12.31", u"2024-12-31 00:00:00"},
      {u"2024-05-01T09:30", u"2024-05-01 09:30:00"},
      {u"2024-05-01 09:30:00.999", u"2024-05-01 09:30:00"},
      {u"2024-02-29", u"2024-02-29 00:00:00"},
      {u"2023-02-29", nullptr},
      {u"2024-05-01 24:00:00", nullptr},
      {u"2024-5/1", nullptr},
      {u"2024-05-01 9", nullptr},
      {u"", nullptr},
      // The system's short date, a blank and its long time, as English and
      // Chinese systems write them.
      {u"5/1/2024 9:30:00 AM", u"2024-05-01 09:30:00"},
      {u"05/01/2024", u"2024-05-01 00:00:00"},
      {u"12/31/2024 12:00:00 AM", u"2024-12-31 00:00:00"},
      {u"5/1/2024 12:15:00 pm", u"2024-05-01 12:15:00"},
      {u"2024-05-01 09:30:00 PM", u"2024-05-01 21:30:00"},
      {u"2024/5/1 下午 3:04:05", u"2024-05-01 15:04:05"},
      {u"2024/5/1 上午 12:30:00", u"2024-05-01 00:30:00"},
      {u"2024/5/1 3:04:05 下午", u"2024-05-01 15:04:05"},
      {u"2024/5/1 9:5:00", u"2024-05-01 09:05:00"},
      {u"2024/5/1 9:5:7", u"2024-05-01 09:05:07"},
      {u"2024/5/1 13:00:00 PM", nullptr},
      {u"2024/5/1 0:30:00 AM", nullptr},
      {u"13/1/2024", nullptr},   // month first: there is no month 13
      {u"5-1-2024", nullptr},    // month first only with slashes
      {u"5/1/24", nullptr},      // a two-digit year is ambiguous
      {u"2024-05-011", nullptr},
      {u"2024/5/1 下午", nullptr},
  };
  for (const auto& c : cases) {
    const auto d = ParseStoredDate(c.text);
    if (c.stored) {
      // ASSERT ends the test at the first unexpected refusal, so *d is never read from an empty
      // optional.
      ASSERT_TRUE(d.has_value()) << std::u16string(c.text).size();
      EXPECT_EQ(FormatStoredDate(*d), c.stored);
    } else {
      EXPECT_FALSE(d.has_value()) << std::u16string(c.text).size();
    }
  }
}

// The whole part counts days from 1899-12-30 and the fraction is the time of day: 45413.5 gives
// 2024-05-01 12:00, and -1.25 gives 1899-12-29 06:00. 0.4 s rounds down and 0.6 s rounds up, while
// 1e12 days is out of range and gives no date.
TEST(StoredDate, DayNumbersCountFrom18991230) {
  struct Case {
    double days;
    const char16_t* stored;
  };
  const Case cases[] = {{0.0, u"1899-12-30 00:00:00"},
                        {45413.5, u"2024-05-01 12:00:00"},
                        {-1.25, u"1899-12-29 06:00:00"},
                        {0.4 / 86400, u"1899-12-30 00:00:00"},
                        {0.6 / 86400, u"1899-12-30 00:00:01"}};
  for (const auto& c : cases) EXPECT_EQ(FormatStoredDate(*core::db::StoredDateFromDayNumber(c.days)), c.stored);
  EXPECT_FALSE(core::db::StoredDateFromDayNumber(1e12).has_value());
}

// Letters match in either case. yyyy and yy give four and two year digits; m or mm is the month
// unless it follows an hour, as in hh:mm, where it is minutes; n is minutes; single letters do not
// pad.
TEST(StoredDate, FormatPatternsReadMinutesAfterHours) {
  const core::db::TStoredDate d{2024, 5, 1, 9, 7, 3};
  EXPECT_EQ(core::db::FormatDatePattern(d, u"yyyy-mm-dd"), u"2024-05-01");
  EXPECT_EQ(core::db::FormatDatePattern(d, u"YYYY/M/D hh:mm:ss"), u"2024/5/1 09:07:03");
  EXPECT_EQ(core::db::FormatDatePattern(d, u"yy年m月d日 h时n分"), u"24年5月1日 9时7分");
}

}  // namespace
