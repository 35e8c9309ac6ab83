/*
 * Converts between TDateTime doubles and calendar parts, formats values with letter specifiers,
 * and parses one fixed date-time layout. Encoding counts days from 1970 through DaysFromCivil,
 * shifts the count by kEpochOffset to the 1899-12-30 origin, and adds or subtracts the time
 * fraction. Decoding rounds to whole milliseconds and reverses this through CivilFromDays.
 * EncodeDateTime throws on bad parts, while ParseDateTime checks IsValid and returns nullopt.
 */
#include "base/text/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "base/text/trim.h"

namespace base::text {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kEpochOffset = 25'569;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the previous year, so the leap day ends its
  // year and the formulas need no leap test.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 makes 1970-01-01 zero: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 *
  // 146097 + 135080 = 719468.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reverses DaysFromCivil: it shifts to the same March-based count, splits it into 400-year eras of
// 146097 days, and rebuilds year, month and day.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsValid(const DateTimeParts& p) {
  return p.year >= 1 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
         p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 &&
         p.minute <= 59 && p.second >= 0 && p.second <= 59 && p.millisecond >= 0 && p.millisecond <= 999;
}

// The whole part comes from the date and the fraction from the time. Before 1899-12-30 the
// fraction is subtracted, so 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
TDateTime EncodeValid(const DateTimeParts& p) {
  const auto date = static_cast<double>(DaysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                      static_cast<unsigned>(p.day)) + kEpochOffset);
  const std::int64_t ms = ((p.hour * 60LL + p.minute) * 60 + p.second) * 1000 + p.millisecond;
  const double time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  return date < 0 ? date - time : date + time;
}

// Pads on the left to at least `digits` but never cuts, so 7 with 2 gives "07" and 123 with 1
// gives "123".
void AppendNumber(std::string& out, int value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  out += s;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ---- parsing --------------------------------------------------------------

struct Cursor {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  bool Take(char c) {
    if (AtEnd() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  // Reads min..max decimal digits into value; false when fewer are there.
  bool Digits(int minCount, int maxCount, int& value, int* count = nullptr) {
    int n = 0;
    value = 0;
    while (n < maxCount && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
    if (count != nullptr) *count = n;
    return n >= minCount;
  }
};

}  // namespace

TDateTime EncodeDateTime(const DateTimeParts& p) {
  if (!IsValid(p)) throw std::invalid_argument("EncodeDateTime: date or time out of range");
  return EncodeValid(p);
}

DateTimeParts DecodeDateTime(TDateTime t) {
  // Rounding the whole value keeps a carry from the time into the date.
  const auto total = static_cast<std::int64_t>(std::llround(t * static_cast<double>(kMsPerDay)));
  // Tracing -1.25: total is -108000000, days is -1 and ms is 21600000, giving 1899-12-29 06:00 to
  // match EncodeValid's sign rule.
  const std::int64_t days = total / kMsPerDay;  // toward zero, as the class library does
  std::int64_t ms = (total < 0 ? -total : total) % kMsPerDay;
  DateTimeParts p;
  CivilFromDays(days - kEpochOffset, p.year, p.month, p.day);
  p.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  p.second = static_cast<int>(ms % 60);
  ms /= 60;
  p.minute = static_cast<int>(ms % 60);
  p.hour = static_cast<int>(ms / 60);
  return p;
}

std::string FormatDateTime(std::string_view format, TDateTime t) {
  const DateTimeParts p = DecodeDateTime(t);
  std::string out;
  char lastSpecifier = 0;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      const size_t close = format.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? format.size() : close;
      out.append(format.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? format.size() : close + 1;
      continue;
    }
    char token = Upper(c);
    size_t count = 1;
    while (i + count < format.size() && Upper(format[i + count]) == token) ++count;
    // Quotes and non-letters leave lastSpecifier alone, so in "hh:mm" and "h 'at' m" the m is
    // minutes. In "h x m" it is the month, because x replaces the held h.
    if (token == 'M' && lastSpecifier == 'H') token = 'N';
    switch (token) {
      case 'Y':
        if (count <= 2) {
          AppendNumber(out, p.year % 100, 2);
        } else {
          AppendNumber(out, p.year, 4);
        }
        break;
      case 'M':
      case 'D':
        if (count > 2) throw std::invalid_argument("FormatDateTime: month and day names are not supported");
        AppendNumber(out, token == 'M' ? p.month : p.day, static_cast<int>(count));
        break;
      case 'H':
      case 'N':
      case 'S': {
        // Longer runs print two digits but consume the whole run, so "hhh" prints the hour once.
        count = count > 2 ? 2 : count;
        const int value = token == 'H' ? p.hour : token == 'N' ? p.minute : p.second;
        AppendNumber(out, value, static_cast<int>(count));
        break;
      }
      case 'Z':
        count = count > 3 ? 3 : count;
        AppendNumber(out, p.millisecond, static_cast<int>(count));
        break;
      default:
        // Any letter, specifier or not, ends an h's hold over a following m.
        if (token >= 'A' && token <= 'Z') lastSpecifier = token;
        out.push_back(c);
        i += 1;
        continue;
    }
    lastSpecifier = token;
    i += count;
  }
  return out;
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
  Cursor in{TrimSpacesAndTabs(text)};
  DateTimeParts p;
  if (!in.Digits(4, 4, p.year)) return std::nullopt;
  // The first separator is remembered, so the second Take demands the same character and
  // "2024-1/5" fails.
  const char separator = in.AtEnd() ? 0 : in.text[in.pos];
  if (separator != '-' && separator != '/') return std::nullopt;
  if (!in.Take(separator) || !in.Digits(1, 2, p.month) || !in.Take(separator) || !in.Digits(1, 2, p.day)) {
    return std::nullopt;
  }
  if (!in.AtEnd()) {
    if (!in.Take(' ')) return std::nullopt;
    while (in.Take(' ')) {
    }
    if (!in.Digits(1, 2, p.hour) || !in.Take(':') || !in.Digits(1, 2, p.minute)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Digits(1, 2, p.second)) return std::nullopt;
      if (in.Take('.')) {
        int digits = 0;
        if (!in.Digits(1, 3, p.millisecond, &digits)) return std::nullopt;
        // The fraction is scaled to milliseconds: ".5" gives 500 and ".05" gives 50.
        for (; digits < 3; ++digits) p.millisecond *= 10;
      }
    }
  }
  // Leftover text, or a date such as 2023-02-29, gives nullopt instead of the throw EncodeDateTime
  // would raise.
  if (!in.AtEnd() || !IsValid(p)) return std::nullopt;
  return EncodeValid(p);
}

TDateTime NowLocal() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Flooring keeps the millisecond remainder non-negative even for times before 1970.
  const auto seconds = floor<std::chrono::seconds>(now.time_since_epoch());
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch() - seconds).count();
  const std::time_t tt = static_cast<std::time_t>(seconds.count());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &tt);
#else
  localtime_r(&tt, &local);
#endif
  // A leap second (tm_sec 60) is held at 59, keeping the parts within what IsValid allows.
  DateTimeParts p{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms)};
  return EncodeValid(p);
}

}  // namespace base::text
