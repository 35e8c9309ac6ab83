// The menu windows open on this thread: the system's pop-up menu windows
// that show now, found by their window class.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_window {

inline BOOL CALLBACK CollectShownMenuWindow(HWND w, LPARAM out) {
  wchar_t cls[16] = {};
  GetClassNameW(w, cls, 15);
  if (std::wstring(cls) == L"#32768" && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
  return TRUE;
}

// Every shown pop-up menu window of this thread, in the system's order.
inline std::vector<HWND> OpenMenuWindows() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), CollectShownMenuWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The first of them, or null when no menu is open.
inline HWND OpenMenuWindow() {
  const std::vector<HWND> open = OpenMenuWindows();
  return open.empty() ? nullptr : open.front();
}

}  // namespace testing_window
