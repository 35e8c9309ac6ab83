// The clock's "now" as a date-time value, to the millisecond.
#pragma once

#include "base/text/datetime.h"
#include "ui/seams/clock.h"

namespace ui {

inline base::text::TDateTime NowDateTime() {
  const TClockTime t = Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Millisecond});
}

}  // namespace ui
