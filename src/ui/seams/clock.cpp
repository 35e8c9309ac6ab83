/*
 * Now() returns the time of the innermost live TClockOverride, else the local system time split
 * into parts; each override saves the active pointer in previous_ and puts it back on destruction,
 * so overrides must end in reverse order of creation.
 */
#include "ui/seams/clock.h"

#include "base/text/datetime.h"

namespace ui {

namespace {
TClockOverride*& ActiveOverride() {
  static TClockOverride* active = nullptr;
  return active;
}
}  // namespace

TClockTime Now() {
  if (TClockOverride* o = ActiveOverride()) return o->Time();
  const base::text::DateTimeParts p = base::text::DecodeDateTime(base::text::NowLocal());
  return TClockTime{p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond};
}

TClockOverride::TClockOverride(TClockTime time) : time_(time), previous_(ActiveOverride()) {
  ActiveOverride() = this;
}
TClockOverride::~TClockOverride() { ActiveOverride() = previous_; }

}  // namespace ui
