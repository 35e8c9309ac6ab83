/*
 * Classifies a number format as a date, time, date-time, duration or none. FirstSection cuts the
 * format at its first ';' outside quotes and brackets. DateKindOfFormat then walks that section,
 * skipping quoted text, escaped characters and AM/PM markers, and notes date, time, month and
 * elapsed-time fields. The kind is settled from those flags. Built-in formats are classed by their
 * index alone.
 */
#include "core/workbook/number_format.h"

namespace core::workbook {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(text[i]) != word[i]) return false;
  return true;
}

// The first section of a format: up to the first ';' outside quotes,
// brackets and escapes.
std::u16string_view FirstSection(std::u16string_view format) {
  bool quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (quoted) {
      quoted = c != u'"';
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      // The character after '\\', '_' or '*' is taken literally, so a ';' there does not end the
      // section.
      ++i;
    } else if (c == u'[') {
      ++bracket;
    } else if (c == u']' && bracket > 0) {
      --bracket;
    } else if (c == u';' && bracket == 0) {
      return format.substr(0, i);
    }
  }
  return format;
}

// [h], [hh], [mm], [ss]...: elapsed time.
bool IsElapsedTime(std::u16string_view inside) {
  if (inside.empty()) return false;
  const char16_t first = Lower(inside[0]);
  if (first != u'h' && first != u'm' && first != u's') return false;
  for (char16_t c : inside)
    if (Lower(c) != first) return false;
  return true;
}

}  // namespace

TDateKind DateKindOfFormat(std::u16string_view format) {
  // Example: "yyyy-mm-dd;@" is cut to "yyyy-mm-dd"; its y and d set date and its m sets month,
  // giving Date.
  const std::u16string_view section = FirstSection(format);
  bool date = false, time = false, month = false, elapsed = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char16_t c = Lower(section[i]);
    switch (c) {
      case u'"': {
        const std::size_t close = section.find(u'"', i + 1);
        i = close == std::u16string_view::npos ? section.size() : close;
        break;
      }
      case u'\\':
      case u'_':
      case u'*': ++i; break;
      case u'[': {
        const std::size_t close = section.find(u']', i + 1);
        const std::size_t end = close == std::u16string_view::npos ? section.size() : close;
        // Only a bracket holding one letter repeated (h, m or s) counts; colours and locales such
        // as [Red] or [$-409] set nothing.
        if (IsElapsedTime(section.substr(i + 1, end - i - 1))) elapsed = time = true;
        i = end;
        break;
      }
      case u'a':
        // Skipped whole so that the 'm' of am/pm is not taken for a month field.
        if (StartsWithNoCase(section.substr(i), u"am/pm")) i += 4;
        else if (StartsWithNoCase(section.substr(i), u"a/p")) i += 2;
        break;
      case u'y':
      case u'd': date = true; break;
      case u'h':
      case u's': time = true; break;
      case u'm': month = true; break;
      default: break;
    }
  }
  // "m" beside hours or seconds only ("h:mm", "mm:ss") is minutes.
  if (month && !time) date = true;
  // An elapsed field with no date field is a duration, as in "[h]:mm". With a date field, as in "d
  // [h]", date and time are both set and the result is DateTime.
  if (elapsed && !date) return TDateKind::Duration;
  if (date && time) return TDateKind::DateTime;
  if (date) return TDateKind::Date;
  if (time) return TDateKind::Time;
  return TDateKind::None;
}

TDateKind DateKindOfBuiltInFormat(unsigned index) {
  if ((index >= 14 && index <= 17) || (index >= 27 && index <= 31) || index == 36 || (index >= 50 && index <= 54) ||
      (index >= 57 && index <= 58))
    return TDateKind::Date;
  if ((index >= 18 && index <= 21) || (index >= 32 && index <= 35) || index == 45 || index == 47 || index == 55 ||
      index == 56)
    return TDateKind::Time;
  if (index == 46) return TDateKind::Duration;  // [h]:mm:ss
  if (index == 22) return TDateKind::DateTime;
  return TDateKind::None;
}

}  // namespace core::workbook
