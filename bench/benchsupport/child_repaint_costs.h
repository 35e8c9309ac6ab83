// Which child windows of a window take longest to repaint on their own (with
// their own children): for a bench program to say where a repaint's time goes.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "benchsupport/gdi_call_tally.h"
#include "benchsupport/timing.h"
#include "benchsupport/window_pump.h"

namespace bench_support {

struct TCost {
  double ms;
  // The process's CPU time of the same repaints (their mean).
  double cpu;
  // GDI objects made and copies between device contexts by the program's
  // code in one such repaint.
  long objects;
  long copies;
  std::wstring cls;
  std::wstring text;
  HWND window;
};

// The GDI objects the program's code makes, and the copies it makes between
// device contexts, in one full repaint of `w` (a mean of ten).
struct TGdiWork {
  double objects = 0, copies = 0;
};
inline TGdiWork GdiWorkOfRepaint(HWND w) {
  const TGdiCallTally tally;
  for (int i = 0; i < 10; ++i) RepaintOnce(w);
  return {tally.Objects() / 10.0, tally.Copies() / 10.0};
}

// The visible child windows of `w`, each with the median of `rounds` full
// repaints of its own (wall clock; the process's CPU time beside it as the
// mean of the rounds), the slowest first.
inline std::vector<TCost> ChildRepaintCosts(HWND w, int rounds) {
  std::vector<HWND> children;
  EnumChildWindows(
      w,
      [](HWND c, LPARAM out) {
        if (IsWindowVisible(c)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(c);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::vector<TCost> costs;
  for (HWND c : children) {
    std::vector<double> t, cpu;
    RepaintBlock(c, rounds, t, cpu);
    long objects = 0, copies = 0;
    {
      const TGdiCallTally tally;
      RepaintOnce(c);
      objects = tally.Objects();
      copies = tally.Copies();
    }
    wchar_t cls[64] = {}, text[64] = {};
    GetClassNameW(c, cls, 63);
    GetWindowTextW(c, text, 63);
    costs.push_back({Median(t), cpu.front(), objects, copies, cls, text, c});
  }
  std::sort(costs.begin(), costs.end(), [](const TCost& a, const TCost& b) { return a.ms > b.ms; });
  return costs;
}

}  // namespace bench_support
