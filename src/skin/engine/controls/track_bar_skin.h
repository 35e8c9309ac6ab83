// Track bars painted from the skin through the control's custom drawing:
// the channel from the Track (or, standing, TRACKVERT) picture in three
// slices, the thumb from the Trackbar.ThumbHorz / ThumbVert strip; the tics
// stay the control's own. A skin without its own groove pictures uses the
// program's built-in ones.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The thumb strip's frame drawn, and the strip's frame count.
enum : int { kTrackThumbFrame = 2, kTrackThumbFrames = 5 };

class TSkinTrackBar : public TSkinControl {
  SMS_CLASS(TSkinTrackBar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
  void SkinChanged() override;

  // The two painted parts (exposed for the control's own custom drawing).
  void DrawChannel(HDC dc, const RECT& channel) const;
  // The channel as the control reports it, standing for a standing bar.
  RECT ChannelRect() const;
  void DrawThumb(HDC dc) const;

 private:
  bool Vertical() const;
  // Answers a custom-draw notification; false when it is not one.
  bool CustomDraw(ui::TMessage& message);
};

void RegisterTrackBarFamily();

}  // namespace skin
