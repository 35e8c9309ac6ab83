// Where a repaint's time goes, window by window: while full repaints of a
// window run, each paint message (WM_PAINT, WM_NCPAINT, WM_ERASEBKGND) a
// window handles is timed and the GDI objects and copies the program's code
// makes in it are counted, less what paint messages of other windows inside
// it took (a control that repaints its scroll panel from its own paint
// leaves that to the panel). A window painted twice shows in its message
// count.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "benchsupport/gdi_call_tally.h"
#include "benchsupport/timing.h"
#include "benchsupport/window_pump.h"

namespace bench_support {

struct TWindowPaintCost {
  HWND window = nullptr;
  std::wstring cls, text;
  RECT rect{};
  // Wall and this thread's CPU milliseconds.
  double messages = 0, ms = 0, cpu = 0, objects = 0, copies = 0;
};

namespace paint_attribution_detail {

struct TOpen {
  HWND window;
  Clock::time_point start;
  double cpuStart;
  long objects, copies;
  double nestedMs = 0, nestedCpu = 0;
  long nestedObjects = 0, nestedCopies = 0;
};

struct TState {
  const TGdiCallTally* tally = nullptr;
  std::vector<TOpen> open;
  std::map<HWND, TWindowPaintCost> costs;
  // Each window's own milliseconds in the current round, and over the rounds.
  std::map<HWND, double> round, roundCpu;
  std::map<HWND, std::vector<double>> rounds, roundsCpu;
};

inline TState* state = nullptr;

inline bool Counted(UINT m) { return m == WM_PAINT || m == WM_NCPAINT || m == WM_ERASEBKGND; }

inline LRESULT CALLBACK Before(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && state) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (Counted(m->message))
      state->open.push_back(
          {m->hwnd, Clock::now(), FineThreadCpuMs(), state->tally->Objects(), state->tally->Copies()});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline LRESULT CALLBACK After(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && state) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (Counted(m->message) && !state->open.empty() && state->open.back().window == m->hwnd) {
      const TOpen o = state->open.back();
      state->open.pop_back();
      const double ms = Ms(Clock::now() - o.start), cpu = FineThreadCpuMs() - o.cpuStart;
      const long objects = state->tally->Objects() - o.objects, copies = state->tally->Copies() - o.copies;
      TWindowPaintCost& c = state->costs[o.window];
      c.window = o.window;
      c.messages += 1;
      state->round[o.window] += ms - o.nestedMs;
      state->roundCpu[o.window] += cpu - o.nestedCpu;
      c.objects += objects - o.nestedObjects;
      c.copies += copies - o.nestedCopies;
      if (!state->open.empty()) {
        state->open.back().nestedMs += ms;
        state->open.back().nestedCpu += cpu;
        state->open.back().nestedObjects += objects;
        state->open.back().nestedCopies += copies;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace paint_attribution_detail

// The windows' own shares of `rounds` full repaints of `w` (per repaint:
// the medians of the wall and CPU milliseconds, the means of the counts),
// the costliest in CPU first.
inline std::vector<TWindowPaintCost> PaintCostsByWindow(HWND w, int rounds) {
  namespace d = paint_attribution_detail;
  const TGdiCallTally tally;
  d::TState s;
  s.tally = &tally;
  d::state = &s;
  const HHOOK before = SetWindowsHookExW(WH_CALLWNDPROC, d::Before, nullptr, GetCurrentThreadId());
  const HHOOK after = SetWindowsHookExW(WH_CALLWNDPROCRET, d::After, nullptr, GetCurrentThreadId());
  for (int i = 0; i < rounds; ++i) {
    RepaintOnce(w);
    Pump();
    for (auto& [window, ms] : s.round) s.rounds[window].push_back(ms);
    for (auto& [window, ms] : s.roundCpu) s.roundsCpu[window].push_back(ms);
    s.round.clear();
    s.roundCpu.clear();
  }
  if (after) UnhookWindowsHookEx(after);
  if (before) UnhookWindowsHookEx(before);
  d::state = nullptr;
  std::vector<TWindowPaintCost> costs;
  for (auto& [window, c] : s.costs) {
    wchar_t cls[64] = {}, text[64] = {};
    GetClassNameW(window, cls, 63);
    GetWindowTextW(window, text, 63);
    GetWindowRect(window, &c.rect);
    c.cls = cls;
    c.text = text;
    c.messages /= rounds;
    std::vector<double>& times = s.rounds[window];
    times.resize(static_cast<std::size_t>(rounds), 0.0);
    c.ms = Median(times);
    std::vector<double>& cpu = s.roundsCpu[window];
    cpu.resize(static_cast<std::size_t>(rounds), 0.0);
    c.cpu = Median(cpu);
    c.objects /= rounds;
    c.copies /= rounds;
    costs.push_back(c);
  }
  std::sort(costs.begin(), costs.end(),
            [](const TWindowPaintCost& a, const TWindowPaintCost& b) { return a.cpu > b.cpu; });
  return costs;
}

// Prints the `top` costliest windows of PaintCostsByWindow, the window's
// size beside its class.
inline void PrintPaintCosts(const char* label, const std::vector<TWindowPaintCost>& costs, std::size_t top) {
  std::printf("own share of one full repaint by window, %s (paint messages, wall ms, CPU ms, GDI objects made, "
              "copies):\n",
              label);
  double ms = 0, cpu = 0, objects = 0, copies = 0;
  for (const TWindowPaintCost& c : costs) {
    ms += c.ms;  // sums of medians
    cpu += c.cpu;
    objects += c.objects;
    copies += c.copies;
  }
  for (std::size_t i = 0; i < top && i < costs.size(); ++i) {
    const TWindowPaintCost& c = costs[i];
    const RECT& r = c.rect;
    std::printf("  %-20ls %4ldx%-4ld %4.1f %7.2f %7.3f %6.1f %6.1f  %.14ls\n", c.cls.c_str(), r.right - r.left,
                r.bottom - r.top, c.messages, c.ms, c.cpu, c.objects, c.copies, c.text.c_str());
  }
  std::printf("  (all %zu windows: %.2f ms, %.2f ms CPU, %.1f objects, %.1f copies)\n", costs.size(), ms, cpu, objects,
              copies);
}

}  // namespace bench_support
