// Moments for the call and booking tests, written as calendar fields.
#pragma once

#include "base/text/datetime.h"

namespace calls_test {

inline base::text::TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  base::text::DateTimeParts p;
  p.year = y;
  p.month = mo;
  p.day = d;
  p.hour = h;
  p.minute = mi;
  p.second = s;
  return base::text::EncodeDateTime(p);
}

}  // namespace calls_test
