// Between the class library's date-time numbers and stored date values.
#pragma once

#include "core/db/field_value.h"
#include "ui/text/datetime.h"

namespace db {

// The stored text "YYYY-MM-DD hh:mm:ss" (milliseconds are not kept).
TFieldValue StoredDateValue(ui::text::TDateTime t);
// Null reads as 0; text that is no date raises EDatabaseError.
ui::text::TDateTime DateTimeOfValue(const TFieldValue& v);

}  // namespace db
