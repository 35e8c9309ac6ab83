// Seam for the clock: the program's "now" in local time. Tests fix it.
#pragma once

#include <functional>

namespace ui {

struct TClockTime {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  bool operator==(const TClockTime&) const = default;
};

// The local date and time (or the fixed one in force).
TClockTime Now();

// While alive, Now() returns `time`; Set changes it. Overrides nest.
class TClockOverride {
 public:
  explicit TClockOverride(TClockTime time);
  ~TClockOverride();
  TClockOverride(const TClockOverride&) = delete;
  TClockOverride& operator=(const TClockOverride&) = delete;
  void Set(TClockTime time) { time_ = time; }
  TClockTime Time() const { return time_; }

 private:
  TClockTime time_;
  TClockOverride* previous_;
};

}  // namespace ui
