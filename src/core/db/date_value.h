// Between the class library's date-time numbers and stored date values.
#pragma once

#include "core/db/field_value.h"
#include "base/text/datetime.h"

namespace core::db {

// The stored text "YYYY-MM-DD hh:mm:ss" (milliseconds are not kept).
TFieldValue StoredDateValue(base::text::TDateTime t);
// Null reads as 0; text that is no date raises EDatabaseError.
base::text::TDateTime DateTimeOfValue(const TFieldValue& v);

}  // namespace core::db
