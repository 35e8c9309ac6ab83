/*
 * Converts framework colours, cursors and modifier states into their system forms.
 */
#include "ui/types.h"

namespace ui {

COLORREF ColorToRGB(TColor color) {
  // System colours carry their index in the low byte, so clBtnFace resolves to
  // GetSysColor(COLOR_BTNFACE).
  if ((color & clSystemColor) == clSystemColor) return GetSysColor(color & 0xFF);
  // clNone and clDefault both resolve to the window colour.
  if (color == clNone || color == clDefault) return GetSysColor(COLOR_WINDOW);
  // Masking leaves 0x00BBGGRR, so clRed (0x0000FF) stays 0x0000FF.
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

HCURSOR CursorHandle(TCursor cursor) {
  LPCWSTR id = IDC_ARROW;
  switch (cursor) {
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crHandPoint: id = IDC_HAND; break;
    default: break;
  }
  return LoadCursorW(nullptr, id);
}

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  // The mouse key flags have no Alt bit, so Alt is read from the keyboard state; a negative
  // GetKeyState means the key is down.
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace ui
