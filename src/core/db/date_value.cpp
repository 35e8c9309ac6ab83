/*
 * Converts between date-time numbers and stored date values. StoredDateValue splits a number into
 * its parts, checks the range and formats the stored text. DateTimeOfValue turns null, an integer,
 * a double or stored text back into a number.
 */
#include "core/db/date_value.h"

#include <stdexcept>

#include "core/db/db_error.h"
#include "core/db/stored_date.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {

TFieldValue StoredDateValue(base::text::TDateTime t) {
  const base::text::DateTimeParts p = base::text::DecodeDateTime(t);
  const TStoredDate d{p.year, p.month, p.day, p.hour, p.minute, p.second};
  // The range check runs before any text is made, so a date the stored form cannot hold never
  // reaches FormatStoredDate.
  if (!IsValidStoredDate(d)) throw EDatabaseError("date out of range");
  return FormatStoredDate(d);
}

base::text::TDateTime DateTimeOfValue(const TFieldValue& v) {
  if (IsNullValue(v)) return 0;
  // Numeric cells are taken as date-time numbers as they are: an integer 2 reads as 2.0.
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto x = std::get_if<double>(&v)) return *x;
  const auto& text = std::get<std::u16string>(v);
  const auto d = ParseStoredDate(text);
  if (!d) throw EDatabaseError(Cat("'", base::text::ToUtf8(text), "' is not a valid date and time"));
  // Text can parse as a stored date and still be refused by EncodeDateTime; that refusal is given
  // the same message as text that does not parse.
  try {
    return base::text::EncodeDateTime({d->year, d->month, d->day, d->hour, d->minute, d->second, 0});
  } catch (const std::invalid_argument&) {
    throw EDatabaseError(Cat("'", base::text::ToUtf8(text), "' is not a valid date and time"));
  }
}

}  // namespace core::db
