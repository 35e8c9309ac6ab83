// Tab sets painted from the skin: the tabs along the bottom edge come from
// the skin's Tabs strip turned upside down (the strip's tabs open
// downwards), the current tab in frame 2 and the others in frame 1, and the
// tab set's scroller gets the skin's horizontal up-down arrows.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

class TSkinTab31 : public TSkinControl {
  SMS_CLASS(TSkinTab31, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinTab31() override;
  // Hooks the tab set's window itself (its procedure is replaced): the tab
  // set paints on its own canvas, which no framework hook sees.
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void SkinChanged() override;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // TabBitmap := the skin's Tabs strip flipped top to bottom.
  void PrepareTabBitmap();

  TOwnedBitmap TabBitmap;
  // The skin of the scroller's arrows (owned here), and the scroller.
  TSkinControl* UpDown = nullptr;
  ui::TControl* Scroller = nullptr;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
};

// The colour of a tab's caption: the Tabs element's NormalColour on frame 1,
// MouseOverColour on frame 2, the skin's button text when the one asked for
// is not set.
COLORREF TabCaptionColour(const TSkinData* data, int frame);

void RegisterTabSetFamily();

}  // namespace skin
