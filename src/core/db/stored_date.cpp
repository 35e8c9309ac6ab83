/*
 * Turns the date texts and day numbers that writers hand over into TStoredDate fields, checks
 * them, and writes them back as the stored "YYYY-MM-DD hh:mm:ss" text or as a Jet format()
 * pattern. ParseStoredDate walks the text with a Cursor: first a three-part date, then an optional
 * time with an optional meridiem before or after it. The whole text must be used up, and the
 * result must pass IsValidStoredDate. StoredDateFromDayNumber goes the other way, from a day
 * number to the same fields.
 */
#include "core/db/stored_date.h"

#include <cmath>

namespace core::db {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12 here; IsValidStoredDate makes sure of that before it calls this.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Moves forward over the text. Peek yields '\0' past the end, so digit and character tests simply
// fail there.
class Cursor {
 public:
  explicit Cursor(std::u16string_view t) : t_(t) {}
  bool AtEnd() const { return i_ >= t_.size(); }
  char16_t Peek() const { return AtEnd() ? u'\0' : t_[i_]; }
  void Skip() { ++i_; }
  void SkipSpaces() {
    while (Peek() == u' ') Skip();
  }
  // Between minDigits and maxDigits decimal digits.
  std::optional<int> Number(int minDigits, int maxDigits) {
    // Reads digits greedily, up to maxDigits. Leading zeros count as digits, so "0024" is four
    // digits.
    int value = 0, n = 0;
    while (n < maxDigits && IsDigit(Peek())) {
      value = value * 10 + (Peek() - u'0');
      Skip();
      ++n;
    }
    if (n < minDigits) return std::nullopt;
    return value;
  }
  std::size_t Offset() const { return i_; }
  bool Take(char16_t c) {
    if (Peek() != c) return false;
    Skip();
    return true;
  }

 private:
  std::u16string_view t_;
  std::size_t i_ = 0;
};

// width is a minimum only: 5 with width 2 gives "05", and 2024 with width 2 stays "2024". The
// do-while writes "0" for zero.
void AppendNumber(std::u16string& out, int value, int width) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), u'0');
  out += digits;
}

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

bool IsValidStoredDate(const TStoredDate& d) {
  // The month is checked before DaysInMonth runs, and && stops at the first false test, so the
  // month table is never indexed out of range.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
         d.second >= 0 && d.second <= 59;
}

namespace {

enum class Meridiem { kNone, kAm, kPm };

// "AM"/"PM" in any letter case, or the Chinese 上午/下午.
Meridiem TakeMeridiem(Cursor& c, std::u16string_view text) {
  const std::u16string_view rest = text.substr(c.Offset());
  auto starts = [&](std::u16string_view word) {
    // Only the text is lowered. The ASCII words are given in lowercase, and Lower leaves the
    // Chinese characters unchanged, so those must match exactly.
    if (rest.size() < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (Lower(rest[k]) != word[k]) return false;
    return true;
  };
  Meridiem m = Meridiem::kNone;
  constexpr std::size_t kLength = 2;
  if (starts(u"am") || starts(u"上午")) m = Meridiem::kAm;
  else if (starts(u"pm") || starts(u"下午")) m = Meridiem::kPm;
  if (m == Meridiem::kNone) return m;
  // Each accepted word is two UTF-16 units long, so two skips pass over it.
  for (std::size_t k = 0; k < kLength; ++k) c.Skip();
  return m;
}

}  // namespace

std::optional<TStoredDate> ParseStoredDate(std::u16string_view text) {
  Cursor c(text);
  c.SkipSpaces();
  TStoredDate d;
  // Year first (2024-05-01, 2024/5/1, 2024.5.1) or, with slashes, month,
  // day and year (5/1/2024), the short date of an English-language system.
  const std::size_t firstAt = c.Offset();
  auto first = c.Number(1, 4);
  if (!first) return std::nullopt;
  // Four digits mark the first number as a year. With fewer digits the text can only be
  // month/day/year.
  const bool firstIsYear = c.Offset() - firstAt == 4;
  const char16_t sep = c.Peek();
  if (sep != u'-' && sep != u'/' && sep != u'.') return std::nullopt;
  c.Skip();
  auto second = c.Number(1, 2);
  if (!second || !c.Take(sep)) return std::nullopt;
  const std::size_t thirdAt = c.Offset();
  auto third = c.Number(1, 4);
  if (!third) return std::nullopt;
  const std::size_t thirdDigits = c.Offset() - thirdAt;
  const bool thirdIsYear = thirdDigits == 4;
  // Worked cases: "2024.5.1" is year-month-day. "5/1/2024" is month 5, day 1, year 2024. "5/1/24"
  // and "5-1-2024" are refused, as is "2024-05-2024".
  if (firstIsYear && thirdDigits <= 2) {
    d.year = *first;
    d.month = *second;
    d.day = *third;
  } else if (sep == u'/' && !firstIsYear && thirdIsYear) {
    d.month = *first;
    d.day = *second;
    d.year = *third;
  } else {
    return std::nullopt;
  }
  if (c.Peek() == u'T' || c.Peek() == u' ') {
    c.Skip();
    c.SkipSpaces();
    // Text that ends after the separator, such as "2024-05-01 ", is a date alone and keeps the
    // time 00:00:00.
    if (!c.AtEnd()) {
      Meridiem meridiem = TakeMeridiem(c, text);
      if (meridiem != Meridiem::kNone) c.SkipSpaces();
      auto hour = c.Number(1, 2);
      if (!hour || !c.Take(u':')) return std::nullopt;
      auto minute = c.Number(1, 2);
      if (!minute) return std::nullopt;
      d.hour = *hour;
      d.minute = *minute;
      if (c.Take(u':')) {
        auto secondOfMinute = c.Number(1, 2);
        if (!secondOfMinute) return std::nullopt;
        d.second = *secondOfMinute;
        // Up to nine fraction digits are read and discarded. Any more digits stay unread and make
        // the end check fail.
        if (c.Take(u'.') && !c.Number(1, 9)) return std::nullopt;  // fraction dropped
      }
      c.SkipSpaces();
      if (meridiem == Meridiem::kNone) meridiem = TakeMeridiem(c, text);
      if (meridiem != Meridiem::kNone) {
        // 12-hour clock: 12 AM is midnight, 12 PM noon.
        if (d.hour < 1 || d.hour > 12) return std::nullopt;
        // Worked case: "下午 3:04:05" gives 3 % 12 + 12 = 15, and "12:00 AM" gives 0.
        d.hour = d.hour % 12 + (meridiem == Meridiem::kPm ? 12 : 0);
      }
    }
  }
  c.SkipSpaces();
  // Leftover text of any kind refuses the whole value, as do impossible fields such as 2023-02-29
  // or 24:00.
  if (!c.AtEnd() || !IsValidStoredDate(d)) return std::nullopt;
  return d;
}

bool IsStoredDateText(std::u16string_view t) {
  // "YYYY-MM-DD hh:mm:ss"
  static constexpr std::u16string_view kShape = u"0000-00-00 00:00:00";
  if (t.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (kShape[i] == u'0' ? !IsDigit(t[i]) : t[i] != kShape[i]) return false;
  }
  auto at = [&](std::size_t i, std::size_t n) {
    int v = 0;
    for (std::size_t k = 0; k < n; ++k) v = v * 10 + (t[i + k] - u'0');
    return v;
  };
  // The fixed positions hold year, month, day, hour, minute and second.
  return IsValidStoredDate(TStoredDate{at(0, 4), at(5, 2), at(8, 2), at(11, 2), at(14, 2), at(17, 2)});
}

std::optional<TStoredDate> StoredDateFromDayNumber(double days) {
  // Day 0 is 1899-12-30. Values outside this range would give years outside 1..9999.
  if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0) return std::nullopt;  // years 1..9999
  // Whole seconds, rounded, so that 0.5 of a second is not lost to binary fractions.
  const long long totalSeconds = std::llround(days * 86400.0);
  long long dayPart = totalSeconds / 86400;
  long long secs = totalSeconds % 86400;
  if (secs < 0) {
    // Negative day numbers count the time of day away from midnight, as the
    // class library does: -1.25 is 1899-12-29 06:00.
    secs = -secs;
  }
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  long long z = dayPart - 25569 + 719468;
  // For negative z, the subtraction turns C++ truncating division into floor division, so eras
  // stay correct before the base date.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  TStoredDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // The algorithm's years start in March, so January and February belong to the next civil year.
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  d.hour = static_cast<int>(secs / 3600);
  d.minute = static_cast<int>(secs / 60 % 60);
  d.second = static_cast<int>(secs % 60);
  if (!IsValidStoredDate(d)) return std::nullopt;
  return d;
}

std::u16string FormatStoredDate(const TStoredDate& d) {
  std::u16string out;
  out.reserve(19);
  AppendNumber(out, d.year, 4);
  out += u'-';
  AppendNumber(out, d.month, 2);
  out += u'-';
  AppendNumber(out, d.day, 2);
  out += u' ';
  AppendNumber(out, d.hour, 2);
  out += u':';
  AppendNumber(out, d.minute, 2);
  out += u':';
  AppendNumber(out, d.second, 2);
  return out;
}

std::u16string FormatDatePattern(const TStoredDate& d, std::u16string_view pattern) {
  std::u16string out;
  bool afterHour = false;
  std::size_t i = 0;
  while (i < pattern.size()) {
    // Pattern letters match in any case. A run of the same letter, such as "yyyy", is taken as one
    // field.
    const char16_t c = Lower(pattern[i]);
    std::size_t run = 1;
    while (i + run < pattern.size() && Lower(pattern[i + run]) == c) ++run;
    switch (c) {
      case u'y':
        // Three or more y's give the four-digit year; "y" or "yy" give the last two digits,
        // zero-padded.
        if (run >= 3) AppendNumber(out, d.year, 4);
        else AppendNumber(out, d.year % 100, 2);
        afterHour = false;
        break;
      case u'm':
        // afterHour survives literal characters, which do not reset it, so "hh:mm" writes minutes
        // while "yyyy-mm" writes the month.
        AppendNumber(out, afterHour ? d.minute : d.month, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u'd':
        AppendNumber(out, d.day, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u'h':
        AppendNumber(out, d.hour, run >= 2 ? 2 : 1);
        afterHour = true;
        break;
      case u'n':
        AppendNumber(out, d.minute, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u's':
        AppendNumber(out, d.second, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      default:
        out.append(pattern.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

std::u16string StoredDateTimeText(base::text::TDateTime t) {
  const std::string text = base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss", t);
  // Each char of the formatted text becomes one UTF-16 unit.
  return std::u16string(text.begin(), text.end());
}

}  // namespace core::db
