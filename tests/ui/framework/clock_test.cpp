// The clock seam: the real local time, and fixed times that nest.
#include "ui/seams/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace ui {
namespace {

TEST(Clock, NowIsTheLocalTimeOfDay) {
  const std::time_t before = std::time(nullptr);
  const TClockTime now = Now();
  const std::time_t after = std::time(nullptr);
  std::tm t{};
  t.tm_year = now.Year - 1900;
  t.tm_mon = now.Month - 1;
  t.tm_mday = now.Day;
  t.tm_hour = now.Hour;
  t.tm_min = now.Minute;
  t.tm_sec = now.Second;
  t.tm_isdst = -1;
  const std::time_t back = std::mktime(&t);
  // Read back as local time it lies between the two system readings.
  EXPECT_GE(back, before - 1);
  EXPECT_LE(back, after + 1);
  EXPECT_GE(now.Millisecond, 0);
  EXPECT_LT(now.Millisecond, 1000);
}

TEST(Clock, OverridesFixTheTimeAndNestLastInFirstOut) {
  const TClockTime birthday{2009, 5, 17, 8, 0, 0, 0};
  const TClockTime midnight{2009, 12, 31, 23, 59, 59, 999};
  {
    TClockOverride outer(birthday);
    EXPECT_EQ(Now(), birthday);
    {
      TClockOverride inner(midnight);
      EXPECT_EQ(Now(), midnight);
      inner.Set(birthday);
      EXPECT_EQ(Now(), birthday);
      inner.Set(TClockTime{2010, 1, 1});
    }
    EXPECT_EQ(Now(), birthday) << "the outer override is back";
  }
  EXPECT_GE(Now().Year, 2020) << "the real clock is back";
}

}  // namespace
}  // namespace ui
