// Page controls that take their tab pictures through two published bitmaps,
// TabBackGround and TabBackGroundActive: the skin hands them frames 1 and 2
// of its Tabs strip at 100 by 21 and takes them back (empty) when it goes.
// The control draws its tabs itself; the skin only skins its up-down arrows.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The kind of page control that takes the bitmaps.
inline constexpr int kAdvPageTakesBitmaps = 4;

class TSkinAdvPage : public TSkinControl {
  SMS_CLASS(TSkinAdvPage, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinAdvPage() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void RestoreControl() override;
  void SkinChanged() override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // Frames 1 and 2 of the Tabs strip into the two published bitmaps, when
  // AdvKind says the control takes them and the skin has the element.
  void ApplyTabBackgrounds();
  // Skins the first up-down child; whether it is visible.
  bool AttachUpDown();

  TSkinControl* UpDown = nullptr;
  int AdvKind = 0;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
};

void RegisterAdvPageFamily();

}  // namespace skin
