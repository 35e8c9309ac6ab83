// Counts the messages this thread's windows take while a tally lives (sent
// ones through a WH_CALLWNDPROC hook, posted and paint ones as they are
// fetched through WH_GETMESSAGE), by window class and message: for a bench
// program to say what one step of its work costs in messages and paints.
#pragma once

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace bench_support {

class TMessageTally {
 public:
  TMessageTally() {
    current_ = this;
    sent_ = SetWindowsHookExW(WH_CALLWNDPROC, &TMessageTally::Sent, nullptr, GetCurrentThreadId());
    fetched_ = SetWindowsHookExW(WH_GETMESSAGE, &TMessageTally::Fetched, nullptr, GetCurrentThreadId());
  }
  ~TMessageTally() {
    if (sent_) UnhookWindowsHookEx(sent_);
    if (fetched_) UnhookWindowsHookEx(fetched_);
    current_ = nullptr;
  }
  TMessageTally(const TMessageTally&) = delete;
  TMessageTally& operator=(const TMessageTally&) = delete;

  // The count of `msg` taken by windows of class `cls` (every class when empty).
  int Count(UINT msg, const std::wstring& cls = {}) const {
    int n = 0;
    for (const auto& [key, count] : counts_)
      if (key.second == msg && (cls.empty() || key.first == cls)) n += count;
    return n;
  }
  int Total(const std::wstring& cls = {}) const {
    int n = 0;
    for (const auto& [key, count] : counts_)
      if (cls.empty() || key.first == cls) n += count;
    return n;
  }
  // One line per window class: all its messages, and its paints, erases,
  // frame paints and owner draws, each divided by `steps`.
  void Print(const char* label, int steps) const {
    std::map<std::wstring, int> classes;
    for (const auto& [key, count] : counts_) classes[key.first] += count;
    for (const auto& [cls, total] : classes)
      std::printf("%s: per step to %ls: %.1f messages (%.1f WM_PAINT, %.1f WM_ERASEBKGND, %.1f WM_NCPAINT, "
                  "%.1f WM_DRAWITEM)\n",
                  label, cls.c_str(), double(total) / steps, double(Count(WM_PAINT, cls)) / steps,
                  double(Count(WM_ERASEBKGND, cls)) / steps, double(Count(WM_NCPAINT, cls)) / steps,
                  double(Count(WM_DRAWITEM, cls)) / steps);
  }

 private:
  void Add(HWND w, UINT msg) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 63);
    ++counts_[{cls, msg}];
  }
  static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) {
      const auto* s = reinterpret_cast<const CWPSTRUCT*>(lParam);
      current_->Add(s->hwnd, s->message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK Fetched(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_ && wParam == PM_REMOVE) {
      const auto* m = reinterpret_cast<const MSG*>(lParam);
      if (m->hwnd) current_->Add(m->hwnd, m->message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline TMessageTally* current_ = nullptr;
  HHOOK sent_ = nullptr, fetched_ = nullptr;
  std::map<std::pair<std::wstring, UINT>, int> counts_;
};

}  // namespace bench_support
