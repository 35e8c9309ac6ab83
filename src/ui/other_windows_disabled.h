// TOtherWindowsDisabled: while it lives, every visible and enabled top-level
// window of the calling thread except one is disabled, so only that window
// takes input (a modal form; the send road's progress window). At its end,
// or at Restore, the windows it disabled are enabled again, the last one
// first; one destroyed meanwhile is skipped. Windows that were hidden or
// already disabled are left alone.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(HWND keep) {
    TCollect collect{keep, &disabled_};
    EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&collect));
    for (HWND window : disabled_) EnableWindow(window, FALSE);
  }
  ~TOtherWindowsDisabled() { Restore(); }
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

  // Enables the windows again now; the end of the scope then does nothing.
  void Restore() {
    for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
      if (IsWindow(*it)) EnableWindow(*it, TRUE);
    disabled_.clear();
  }

 private:
  struct TCollect {
    HWND keep;
    std::vector<HWND>* windows;
  };
  static BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto* collect = reinterpret_cast<TCollect*>(data);
    if (window != collect->keep && IsWindowVisible(window) && IsWindowEnabled(window))
      collect->windows->push_back(window);
    return TRUE;
  }

  std::vector<HWND> disabled_;
};

}  // namespace ui
