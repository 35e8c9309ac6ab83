// A caption button of a skinned window: one of the skin's caption-button
// definitions placed in the window's caption strip.
#pragma once

#include <windows.h>

#include "skin/engine/skin_elements.h"

namespace skin {

enum class TButtonMouseState { Normal = 1, Pressed = 2, Hot = 3 };

class TWinSysButton {
 public:
  explicit TWinSysButton(const TDataSkinSysButton* def) : Def(def) {}

  bool IsIconButton() const { return IsWindowIcon(Def->Action); }
  bool Contains(POINT p) const { return Visible && PtInRect(&Rect, p) != FALSE; }

  const TDataSkinSysButton* Def;
  RECT Rect{};
  bool Visible = false;
  TButtonMouseState MouseState = TButtonMouseState::Normal;
};

}  // namespace skin
