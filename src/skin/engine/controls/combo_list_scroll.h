// The drop-down list of a combo box keeps its own vertical scroll bar; the
// skin paints it over the list's frame (arrows, track and thumb from the
// skin's scroll pictures) and runs a drag of its thumb itself: a thumb-track
// notice only when the position changes, then the thumb position and a
// posted end of scrolling at the release.
#pragma once

#include <windows.h>

#include <memory>

#include "skin/engine/controls/skin_control.h"

namespace skin {

class TComboxScrollBar : public TSkinControl {
  SMS_CLASS(TComboxScrollBar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TComboxScrollBar() override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  int ArrowSize = 0;
  int TrackLength = 0;
  int ThumbStart = 0, ThumbEnd = 0;
  POINT DownCursor{};
  int DownThumbStart = 0;
  bool Vertical = true;
  bool Tracking = false;

 private:
  // Runs a drag of the thumb pressed at `screen`; false when the press is
  // not on the thumb (the list handles it).
  bool TrackListThumb(POINT screen);
  // Cleared when this object goes, so a drag that outlives it stops there.
  std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

void RegisterComboListScrollFamily();

}  // namespace skin
