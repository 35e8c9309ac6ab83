/*
 * Tests the day-count encoding where TDateTime is a double holding whole days since 1899-12-30 and
 * a fraction for the time of day. EncodeDateTime checks each field and throws
 * std::invalid_argument on an impossible one, and DecodeDateTime rounds to the nearest
 * millisecond. FormatDateTime turns a value into text through letter specifiers, and ParseDateTime
 * turns text back into a value inside a std::optional that is empty on any text it does not
 * accept.
 */
#include "base/text/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace base::text {
namespace {

// Before the epoch the integer part is the date and the fraction is still added forwards: -1.25 is
// day -1 (1899-12-29) plus 0.25 of a day, which is 06:00.
TEST(DateTime, EncodesDaysSinceTheClassLibraryEpoch) {
  // Each case is checked in both directions, so its parts must be exactly what decoding gives
  // back.
  struct Case {
    DateTimeParts parts;
    TDateTime value;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
      {{2000, 3, 1, 0, 0, 0, 0}, 36586.0},  // 2000 is a leap year
      {{2026, 1, 5, 12, 0, 0, 0}, 46027.5},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // before the epoch the time still runs forwards
      {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
  };
  for (const auto& c : cases) {
    // EXPECT_DOUBLE_EQ allows a few units in the last place, because a time of day is not always
    // exact in binary.
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.parts), c.value) << c.parts.year << "-" << c.parts.month;
    EXPECT_EQ(DecodeDateTime(c.value), c.parts) << c.value;
  }
}

// Valid years run from 1 to 9999, and 1900 is no leap year because a century needs to divide by
// 400. Hour 24, minute or second 60 and millisecond 1000 are each one past the top of their range.
TEST(DateTime, RejectsImpossibleParts) {
  const DateTimeParts bad[] = {
      {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
  };
  for (const auto& p : bad) EXPECT_THROW(EncodeDateTime(p), std::invalid_argument) << p.year << "-" << p.month;
}

TEST(DateTime, DecodingRoundsToTheMillisecondWithCarryIntoTheDate) {
  // 86,399,999.6 ms rounds to 86,400,000, a whole day, so the result carries into 2026-01-06 at
  // 00:00:00.000.
  const TDateTime justBeforeMidnight = 46027.0 + (86'399'999.6 / 86'400'000.0);
  EXPECT_EQ(DecodeDateTime(justBeforeMidnight), (DateTimeParts{2026, 1, 6, 0, 0, 0, 0}));
  // Every millisecond of a day survives the trip through the double.
  for (int ms = 0; ms < 86'400'000; ms += 997) {
    // Splits ms into fields. For example 3,723,004 gives hour 1, minute 62 % 60 = 2, second 3723 %
    // 60 = 3 and millisecond 4.
    const DateTimeParts p{2026, 1, 5, ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
    ASSERT_EQ(DecodeDateTime(EncodeDateTime(p)), p) << ms;
  }
}

// The value is 2026-01-05 09:03:04.120. "mm" means minutes only straight after an hour specifier,
// and any other letter in between makes it the month again, while quoted text does not. "zz" still
// prints three digits, an unclosed quote copies the rest literally, and the unsupported forms
// "mmm" and "dddd" throw.
TEST(DateTime, FormatsTheSpecifiers) {
  const TDateTime t = EncodeDateTime({2026, 1, 5, 9, 3, 4, 120});
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"YYYY-MM-DD hh:mm:ss.zzz", "2026-01-05 09:03:04.120"},  // mm after hh is minutes
      {"yyyymmddhhmmsszzz", "20260105090304120"},
      {"YYYYMMDD", "20260105"},
      {"yy/m/d h:n:s.z", "26/1/5 9:3:4.120"},
      {"hh'h'nn\"m\"", "09h03m"},
      {"hh x mm", "09 x 01"},  // another letter in between ends the minute rule
      {"hh 'x' mm", "09 x 03"},
      {"zz", "120"},
      {"'unterminated", "unterminated"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, t), c.text) << c.format;
  EXPECT_THROW(FormatDateTime("mmm", t), std::invalid_argument);
  EXPECT_THROW(FormatDateTime("dddd", t), std::invalid_argument);
}

// The date may use '-' or '/' and fields of one or two digits. Seconds are optional, and a
// fraction of one to three digits is scaled to milliseconds, so ".5" is 500. Spaces around the
// text are ignored.
TEST(DateTime, ParsesTheStoredForms) {
  struct Case {
    const char* text;
    DateTimeParts parts;
  } cases[] = {
      {"2026-01-05", {2026, 1, 5, 0, 0, 0, 0}},
      {"2026-01-05 09:03:04", {2026, 1, 5, 9, 3, 4, 0}},
      {"2026-01-05 23:59:59.120", {2026, 1, 5, 23, 59, 59, 120}},
      {"2026-01-05 9:3:4.5", {2026, 1, 5, 9, 3, 4, 500}},
      {"2026/1/5", {2026, 1, 5, 0, 0, 0, 0}},
      {"2026/1/5 8:07", {2026, 1, 5, 8, 7, 0, 0}},
      {" 2024-02-29 00:00:00 ", {2024, 2, 29, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto t = ParseDateTime(c.text);
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(DecodeDateTime(*t), c.parts) << c.text;
  }
  // These are rejected: mixed separators, a 'T' separator, an hour with no minutes, four fraction
  // digits, a two-digit year, a three-digit month, trailing text, an invalid date or hour, and
  // line ends at either side.
  const char* bad[] = {"",           "2026-1/5",          "2026-01-05T09:03", "2023-02-29",
                       "2026-01-05 24:00", "2026-01-05 09",   "2026-01-05 09:03:04.1234",
                       "26-01-05",   "2026-01-05 09:03x", "2026-001-05",
                       "2026-01-05\n", "\r\n2026-01-05"};  // only spaces and tabs are trimmed
  for (const char* text : bad) EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
}

// Only sanity bounds on the year are checked, together with the rule that a second call never
// returns an earlier value.
TEST(DateTime, NowIsAPlausibleLocalTime) {
  const DateTimeParts now = DecodeDateTime(NowLocal());
  EXPECT_GE(now.year, 2024);
  EXPECT_LE(now.year, 2100);
  const TDateTime a = NowLocal();
  const TDateTime b = NowLocal();
  EXPECT_LE(a, b);
}

}  // namespace
}  // namespace base::text
