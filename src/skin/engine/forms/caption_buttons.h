// A caption button of a skinned window: one of the skin's caption-button
// definitions placed in the window's caption strip.
#pragma once

#include <windows.h>

#include "skin/engine/skin_elements.h"

namespace skin {

class TWinSysButton {
 public:
  explicit TWinSysButton(const TDataSkinSysButton* def) : Def(def) {}

  bool IsIconButton() const { return Def->Action == 3 || Def->Action == 11; }
  bool Contains(POINT p) const { return Visible && PtInRect(&Rect, p) != FALSE; }

  const TDataSkinSysButton* Def;
  RECT Rect{};
  bool Visible = false;
  // 1 normal, 2 pressed, 3 hot.
  int MouseState = 1;
};

// Which caption-button visibility code shows a button in the given window
// state (the skin's first or second visibility value); `query` answers codes
// 1000 to 2000 by asking the window.
struct TCaptionState {
  bool maximized = false;
  bool active = true;
  bool maximizeBox = false;
  bool minimizeBox = false;
  bool sysMenu = false;
  bool dialogClass = false;
  int borderKind = 1;
  bool mdiChildMaximizedWithMenuBar = false;
};
bool FirstVisibility(int code, const TCaptionState& s, bool (*query)(void*, int), void* ctx);
// `first` is the first code's result (code 100 repeats it).
bool SecondVisibility(int code, const TCaptionState& s, bool first);
// Whether the button's action fits the window (close needs a system menu,
// maximize a maximize box, minimize a minimize box, the icon no dialog frame).
bool ActionAllowed(int action, const TCaptionState& s);

}  // namespace skin
