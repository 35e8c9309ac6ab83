// Stored schedule times as the compose page's schedule controls take them:
// the send road's 14 digits and the spreadsheet road's dashed form.
#include <gtest/gtest.h>

#include "base/text/encoding.h"
#include "core/store/schedule_text.h"

namespace {

using core::TScheduleParts;

TEST(ScheduleText, BothStoredFormsAreReadAndEverythingElseRefused) {
  struct Case {
    const char16_t* text;
    std::optional<TScheduleParts> parts;
  };
  const Case cases[] = {
      {u"20081224153500", TScheduleParts{2008, 12, 24, 15, 35}},
      {u"20081224153559", TScheduleParts{2008, 12, 24, 15, 35}},
      {u"2008-12-24 15:35:00", TScheduleParts{2008, 12, 24, 15, 35}},
      {u"2026-01-02 9:5:00", TScheduleParts{2026, 1, 2, 9, 5}},
      {u"20240229000000", TScheduleParts{2024, 2, 29, 0, 0}},
      {u"20230229000000", std::nullopt},  // no 29 February that year
      {u"20081324153500", std::nullopt},
      {u"20081224243500", std::nullopt},
      {u"20081224156000", std::nullopt},
      {u"20081224153560", std::nullopt},
      {u"2008122415350", std::nullopt},
      {u"200812241535000", std::nullopt},
      {u"2008-12-24", std::nullopt},  // a day is no moment
      {u"2008-12-24 25:00:00", std::nullopt},
      {u"15:35", std::nullopt},
      {u"", std::nullopt},
      {u"２００８１２２４１５３５００", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.text));
    EXPECT_EQ(core::ParseScheduleText(c.text), c.parts);
  }
}

TEST(ScheduleText, MinutesPickTheFiveMinuteEntryAtOrBelow) {
  const struct {
    int minute, index;
  } cases[] = {{0, 0}, {4, 0}, {5, 1}, {35, 7}, {59, 11}};
  for (const auto& c : cases) EXPECT_EQ(core::MinuteItemIndex(c.minute), c.index) << c.minute;
}

}  // namespace
