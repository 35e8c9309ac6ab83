/*
 * Every read and write goes through the owning query's current value for this field's index. Date
 * reads and writes pass through the stored date conversions.
 */
#include "core/db/field.h"

#include <climits>

#include "core/db/date_value.h"
#include "core/db/db_error.h"
#include "core/db/query.h"

namespace core::db {

const TFieldValue& TField::Value() const { return dataSet_->CurrentValue(index_); }

int TField::AsInteger() const {
  const std::int64_t v = AsLargeInt();
  // Reads are 64-bit; for example 3000000000 is above INT_MAX and raises here instead of wrapping.
  if (v < INT_MIN || v > INT_MAX) throw EDatabaseError("value out of the 32-bit integer range");
  return static_cast<int>(v);
}

base::text::TDateTime TField::AsDateTime() const { return DateTimeOfValue(Value()); }

void TField::SetValue(const TFieldValue& v) { dataSet_->SetCurrentValue(index_, v); }

void TField::SetAsDateTime(base::text::TDateTime v) { SetValue(StoredDateValue(v)); }

}  // namespace core::db
