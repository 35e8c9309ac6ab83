// The schedule time of a stored message as the compose page's schedule
// controls take it. The send road stores it as 14 digits "YYYYMMDDhhmmss",
// the spreadsheet road as "YYYY-MM-DD h:m:00"; both are read.
#pragma once

#include <optional>
#include <string_view>

namespace core {

struct TScheduleParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
  bool operator==(const TScheduleParts&) const = default;
};

// nullopt for any other text or an impossible moment.
std::optional<TScheduleParts> ParseScheduleText(std::u16string_view text);

// The minute list of the schedule runs "00", "05", ... "55".
inline int MinuteItemIndex(int minute) { return minute / 5; }

}  // namespace core
