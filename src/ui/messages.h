// The message record every control passes through its WindowProc, and the
// framework's own message numbers. The numbers are fixed: other modules (the
// skin engine among them) send and answer them by value.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A replaceable message handler. Whoever replaces a control's WindowProc keeps
// the previous value, calls it for what it does not swallow and puts it back
// when done; replacements therefore nest last-in-first-out. Hooks that may go
// in any order use TWindowHook (ui/window_hook.h) instead.
using TWndMethod = std::function<void(TMessage&)>;

// Framework notifications (control messages).
inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_DIALOGKEY = 0xB005;
inline constexpr UINT CM_DIALOGCHAR = 0xB006;
inline constexpr UINT CM_FOCUSCHANGED = 0xB007;     // LParam: the control that got the focus
inline constexpr UINT CM_VISIBLECHANGED = 0xB00B;   // WParam: the new visibility
inline constexpr UINT CM_ENABLEDCHANGED = 0xB00C;
inline constexpr UINT CM_COLORCHANGED = 0xB00D;
inline constexpr UINT CM_FONTCHANGED = 0xB00E;
inline constexpr UINT CM_TEXTCHANGED = 0xB012;
inline constexpr UINT CM_MOUSEENTER = 0xB013;
inline constexpr UINT CM_MOUSELEAVE = 0xB014;
inline constexpr UINT CM_MENUCHANGED = 0xB015;
inline constexpr UINT CM_RELEASE = 0xB021;          // posted: free the receiver's form now
inline constexpr UINT CM_RECREATEWND = 0xB033;

// Notifications a parent reflects back to the child control they concern.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
inline constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;        // 0xBC4E
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;      // 0xBD11
inline constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
inline constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;      // 0xBD15
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
inline constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

}  // namespace ui
