// Which child windows of a window take longest to repaint on their own (with
// their own children): for a bench program to say where a repaint's time goes.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "benchsupport/timing.h"
#include "benchsupport/window_pump.h"

namespace bench_support {

struct TCost {
  double ms;
  std::wstring cls;
  std::wstring text;
};

// The visible child windows of `w`, each with the median of `rounds` full
// repaints of its own, the slowest first.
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
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) t.push_back(RepaintOnce(c));
    wchar_t cls[64] = {}, text[64] = {};
    GetClassNameW(c, cls, 63);
    GetWindowTextW(c, text, 63);
    costs.push_back({Median(t), cls, text});
  }
  std::sort(costs.begin(), costs.end(), [](const TCost& a, const TCost& b) { return a.ms > b.ms; });
  return costs;
}

}  // namespace bench_support
