// Live GDI objects of the process, counted without the skin engine's own
// bookkeeping: every slot of the handle table is probed by its index (the
// table accepts a handle whose upper word is 0 for any generation), and each
// slot GetObjectType answers for is one object.
#pragma once

#include <windows.h>

#include <cstdint>

namespace testing_window {

inline int LiveGdiObjects() {
  int n = 0;
  for (std::uintptr_t low = 1; low <= 0xFFFF; ++low)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(low)) != 0) ++n;
  return n;
}

}  // namespace testing_window
