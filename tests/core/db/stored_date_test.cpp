// The one stored date form and the Jet format patterns.
#include <gtest/gtest.h>

#include "core/db/stored_date.h"

namespace {

using db::FormatStoredDate;
using db::ParseStoredDate;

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
      {u"05/01/2024", nullptr},
      {u"2024-05-01 9", nullptr},
      {u"2024-05-01 09:30:00 PM", nullptr},
      {u"", nullptr},
  };
  for (const auto& c : cases) {
    const auto d = ParseStoredDate(c.text);
    if (c.stored) {
      ASSERT_TRUE(d.has_value()) << std::u16string(c.text).size();
      EXPECT_EQ(FormatStoredDate(*d), c.stored);
    } else {
      EXPECT_FALSE(d.has_value()) << std::u16string(c.text).size();
    }
  }
}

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
  for (const auto& c : cases) EXPECT_EQ(FormatStoredDate(*db::StoredDateFromDayNumber(c.days)), c.stored);
  EXPECT_FALSE(db::StoredDateFromDayNumber(1e12).has_value());
}

TEST(StoredDate, FormatPatternsReadMinutesAfterHours) {
  const db::TStoredDate d{2024, 5, 1, 9, 7, 3};
  EXPECT_EQ(db::FormatDatePattern(d, u"yyyy-mm-dd"), u"2024-05-01");
  EXPECT_EQ(db::FormatDatePattern(d, u"YYYY/M/D hh:mm:ss"), u"2024/5/1 09:07:03");
  EXPECT_EQ(db::FormatDatePattern(d, u"yy年m月d日 h时n分"), u"24年5月1日 9时7分");
}

}  // namespace
