// The window class of a helper window the skin makes for itself (the panel
// over a scroll bar, the arrow button of a date field): the default window
// procedure and the arrow cursor; the skin paints what it shows.
#pragma once

#include <windows.h>

namespace skin {

// Registers the class `name` in this module; true when it is registered now
// or was already.
inline bool RegisterPlainWindowClass(const wchar_t* name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace skin
