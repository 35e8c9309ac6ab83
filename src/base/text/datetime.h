// Date-time values as the class library keeps them: a double counting days
// since 1899-12-30, whose fraction is the time of day. Before that day the
// whole part counts backwards but the fraction still adds time forwards
// (-1.25 is 1899-12-29 06:00), as in the class library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base::text {

using TDateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTimeParts&) const = default;
};

// Years 1 to 9999; throws std::invalid_argument for a part out of range
// (30 February, hour 24, ...).
TDateTime EncodeDateTime(const DateTimeParts& p);
// Rounds to the nearest millisecond first, so 23:59:59.9996 is the next day's midnight.
DateTimeParts DecodeDateTime(TDateTime t);

// Specifiers (letter case ignored): yyyy (also yyy, and any longer run), yy, y
// (two digits), mm, m (month; minutes when the last specifier before it was an
// h), dd, d, hh, h, nn, n, ss, s, zzz, zz, z. Text between double or single
// quotes is copied without the quotes; every other character is copied as it
// is. Throws std::invalid_argument for the name forms (mmm, ddd and longer),
// which this program never asks for.
std::string FormatDateTime(std::string_view format, TDateTime t);

// "YYYY-MM-DD" or "YYYY/M/D" (one or two digits for month and day, the same
// separator twice), optionally followed by a blank and "hh:mm", "hh:mm:ss" or
// "hh:mm:ss.zzz" (one or two digits each, one to three digits of fraction);
// blanks around the whole are ignored. Anything else, or an impossible date
// or time, gives nullopt.
std::optional<TDateTime> ParseDateTime(std::string_view text);

// The local date and time now, to the millisecond.
TDateTime NowLocal();

}  // namespace base::text
