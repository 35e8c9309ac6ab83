// A left click made as real input: the cursor moved to a screen point, the
// button pressed and released through SendInput, then the messages it causes
// pumped for `settleMs`.
#pragma once

#include <windows.h>

#include "message_pump.h"

namespace testing_window {

inline void RealLeftClick(POINT screenPoint, DWORD settleMs = 200) {
  SetCursorPos(screenPoint.x, screenPoint.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof in[0]);
  PumpFor(settleMs);
}

// The same at a point of a window's client area.
inline void RealLeftClick(HWND window, POINT clientPoint, DWORD settleMs = 200) {
  ClientToScreen(window, &clientPoint);
  RealLeftClick(clientPoint, settleMs);
}

}  // namespace testing_window
