// Window helpers of the bench programs that drive real windows: the message
// pump, one timed full repaint, the running skin of a window, and (through
// the tests' own routine) the count of live GDI objects.
#pragma once

#include <windows.h>

#include <vector>

#include "benchsupport/timing.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "support/window/gdi_objects.h"

namespace bench_support {

// Dispatches what is queued; with `ms`, keeps pumping (5 ms naps) that long.
inline void Pump(int ms = 0) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (ms) Sleep(5);
  } while (GetTickCount() - start < static_cast<DWORD>(ms));
}

constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Milliseconds of one full repaint of `w` and its children, frame included.
inline double RepaintOnce(HWND w) {
  const auto start = Clock::now();
  RedrawWindow(w, nullptr, nullptr, kFullRepaint);
  GdiFlush();
  return Ms(Clock::now() - start);
}

// A block of `n` timed full repaints of `w`: each one's wall clock, and the
// process's CPU time of the whole block divided by n (the system counts
// CPU time in steps of a clock tick, too coarse for one repaint).
// With `threadCpu`, each repaint's CPU time of this thread (FineThreadCpuMs)
// goes there too.
inline void RepaintBlock(HWND w, int n, std::vector<double>& wall, std::vector<double>& cpuPerRepaint,
                         std::vector<double>* threadCpu = nullptr) {
  const double cpu = ProcessCpuMs();
  for (int i = 0; i < n; ++i) {
    const double own = threadCpu ? FineThreadCpuMs() : 0;
    wall.push_back(RepaintOnce(w));
    if (threadCpu) threadCpu->push_back(FineThreadCpuMs() - own);
  }
  cpuPerRepaint.push_back((ProcessCpuMs() - cpu) / n);
}

// The skin form of `w` while it runs, else null.
inline skin::TSkinForm* Skinned(HWND w) {
  skin::TSkinManage* m = skin::TSkinManage::Instance();
  skin::TSkinForm* f = m ? m->FindForm(w) : nullptr;
  return f && f->State() == skin::kStateRunning ? f : nullptr;
}

using testing_window::LiveGdiObjects;

}  // namespace bench_support
