// Status bars painted from the skin: each panel's edge from the skin's
// StatusBarEdges strip (lowered, raised, none), its text aligned as the
// panel says, the size grip from the extra-images strip.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The StatusBarEdges frame of a panel's bevel: lowered 1, raised 2, none 3.
enum : int { kEdgeLowered = 1, kEdgeRaised = 2, kEdgeNone = 3 };

class TSkinStatusBar : public TSkinControl {
  SMS_CLASS(TSkinStatusBar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
};

void RegisterStatusBarFamily();

}  // namespace skin
