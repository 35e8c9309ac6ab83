/*
 * Reads a stored schedule time in either of its two forms into year, month, day, hour and minute,
 * then lets EncodeDateTime judge whether that moment exists. Digits relies on its caller having
 * checked that every character it reads is a digit.
 */
#include "core/store/schedule_text.h"

#include <stdexcept>
#include <string>

#include "base/text/datetime.h"
#include "base/text/encoding.h"

namespace core {

namespace {

// Any parts that EncodeDateTime rejects with invalid_argument count as invalid; the seconds are
// passed as 0.
bool Valid(const TScheduleParts& p) {
  try {
    base::text::EncodeDateTime({p.Year, p.Month, p.Day, p.Hour, p.Minute, 0, 0});
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

int Digits(std::u16string_view text, size_t from, size_t count) {
  int n = 0;
  for (size_t i = from; i < from + count; ++i) n = n * 10 + (text[i] - u'0');
  return n;
}

}  // namespace

std::optional<TScheduleParts> ParseScheduleText(std::u16string_view text) {
  TScheduleParts p;
  if (text.size() == 14 && text.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
    p = {Digits(text, 0, 4), Digits(text, 4, 2), Digits(text, 6, 2), Digits(text, 8, 2), Digits(text, 10, 2)};
    // The seconds must lie in 00 to 59 even though they are not kept.
    if (Digits(text, 12, 2) > 59) return std::nullopt;
  } else {
    // The dashed form needs its time of day: a date alone is no schedule.
    if (text.find(u'-') == std::u16string_view::npos || text.find(u':') == std::u16string_view::npos)
      return std::nullopt;
    const auto t = base::text::ParseDateTime(base::text::ToUtf8(text));
    if (!t) return std::nullopt;
    const base::text::DateTimeParts d = base::text::DecodeDateTime(*t);
    p = {d.year, d.month, d.day, d.hour, d.minute};
  }
  if (!Valid(p)) return std::nullopt;
  return p;
}

}  // namespace core
