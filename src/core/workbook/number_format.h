// Which number formats show a cell's number as a date, a time of day or both:
// the spreadsheet program stores dates as day numbers and only the cell's
// format tells them from other numbers.
#pragma once

#include <string_view>

namespace core::workbook {

enum class TDateKind { None, Date, Time, DateTime, Duration };

// A format string of the workbook's own (its first section decides):
// year, day and month fields make a date; hours and seconds a time;
// elapsed-time brackets ([h], [mm], [ss]) a duration, which may run past a
// day; "m" next to an hour or second field is minutes. Quoted text, escaped characters, colours, locales and AM/PM are
// no fields.
TDateKind DateKindOfFormat(std::u16string_view format);

// The formats every workbook knows by number without a FORMAT record: the
// international date and time formats and the ones Chinese, Japanese and
// Korean versions of the program number 27 to 36 and 50 to 58.
TDateKind DateKindOfBuiltInFormat(unsigned index);

}  // namespace core::workbook
