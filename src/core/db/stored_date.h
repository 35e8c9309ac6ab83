// The one stored form of every date column: "YYYY-MM-DD hh:mm:ss" text, so
// that text comparison orders dates and the day-range queries hold. Writers
// that hand over another common form are brought to the stored form: a date
// alone; year first with '-', '/' or '.' (2024/5/1) or month/day/year with
// slashes (5/1/2024); single-digit fields; a 'T' separator; fractions of a
// second; a 12-hour time with AM/PM or 上午/下午 before or after it
// ("5/1/2024 9:30:00 AM", "2024/5/1 下午 3:04:05"); or a day number counted
// from 1899-12-30. Anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text/datetime.h"

namespace core::db {

struct TStoredDate {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::optional<TStoredDate> ParseStoredDate(std::u16string_view text);
std::optional<TStoredDate> StoredDateFromDayNumber(double days);
std::u16string FormatStoredDate(const TStoredDate& d);
// Jet's format() patterns: yyyy yy m mm d dd h hh n nn s ss; "m"/"mm" right
// after an hour field means minutes. Other characters are copied.
std::u16string FormatDatePattern(const TStoredDate& d, std::u16string_view pattern);
bool IsValidStoredDate(const TStoredDate& d);
// True when text is already a valid date in the stored form (checked without
// building anything, for values bound many times over).
bool IsStoredDateText(std::u16string_view text);
// A moment in the stored form.
std::u16string StoredDateTimeText(base::text::TDateTime t);

}  // namespace core::db
