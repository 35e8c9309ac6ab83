// Up-down (spin) controls painted from the skin: two halves, each showing
// the frame of its state from the UpDown.Vert or UpDown.Horz strip (four
// frames per half), with the strip's glyph centred on it.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The frame of one half: the half's first frame (1 for the top or left
// half, 5 for the other) plus its state: normal 0, pressed 1, disabled 2,
// hot 3. Only the half under the cursor is pressed or hot.
int UpDownHalfFrame(bool secondHalf, bool underCursor, bool pressed, bool hot, bool enabled);

class TSkinUpDown : public TSkinControl {
  SMS_CLASS(TSkinUpDown, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  bool InEdit = false;
  bool Horizontal = false;
};

void RegisterUpDownFamily();

}  // namespace skin
