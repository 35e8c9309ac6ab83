// The customer table's text columns as a sheet import fills them: how long a
// value each holds, and the birthday a sheet cell gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text/datetime.h"

namespace core::addressbook {

// The characters a customer column holds (customergroupid 255, name 30,
// mobile 12, sex 2, fposition 20, company 50, address 50, postcode 6,
// txtuserdef1..5 50 each); 0 for a column that is no text column of the
// table (birthday, or a name that is no column at all).
int ContactColumnLimit(std::u16string_view column);

// Whether `column` is a column an import may fill: the text columns above
// and birthday. The group column is the import's own, never a target.
bool IsImportTargetColumn(std::u16string_view column);

// The birthday of a sheet cell: its text is a date alone ("YYYY-MM-DD" or
// "YYYY/M/D", month and day with one or two digits) or, as a date cell reads,
// that date at midnight ("YYYY-MM-DD 00:00:00"). Any other text - another
// date order, a time of day, an impossible date, words - gives none and the
// birthday stays empty.
std::optional<base::text::TDateTime> SheetBirthday(std::u16string_view text);

}  // namespace core::addressbook
