#include "ui/seams/clock.h"

#include <chrono>
#include <ctime>

namespace ui {

namespace {
TClockOverride*& ActiveOverride() {
  static TClockOverride* active = nullptr;
  return active;
}
}  // namespace

TClockTime Now() {
  if (TClockOverride* o = ActiveOverride()) return o->Time();
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return TClockTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min,         local.tm_sec,      static_cast<int>(ms)};
}

TClockOverride::TClockOverride(TClockTime time) : time_(time), previous_(ActiveOverride()) {
  ActiveOverride() = this;
}
TClockOverride::~TClockOverride() { ActiveOverride() = previous_; }

}  // namespace ui
