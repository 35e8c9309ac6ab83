// Header controls (the column titles of list views and grids) painted from
// the skin's Headerbar element: each item on a frame built at its size (the
// item under the cursor on the hot frame), its glyph and title aligned as
// the item says, the space after the last item on the normal frame.
#pragma once

#include <windows.h>

#include <vector>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The Headerbar frames: 1 normal, 2 under the cursor.
enum : int { kHeaderNormalFrame = 1, kHeaderHotFrame = 2 };

class TSkinHeader : public TSkinControl {
  SMS_CLASS(TSkinHeader, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // The items' rectangles as last painted.
  std::vector<RECT> ItemRects;
  int HotItem = -1;

 private:
  const TDataSkinObject* Headerbar() const;
};

void RegisterHeaderFamily();

}  // namespace skin
