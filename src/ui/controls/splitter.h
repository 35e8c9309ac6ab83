// A bar between two aligned controls that the user drags to resize the one
// it follows (the control aligned to the same edge right before it).
#pragma once

#include "ui/win_control.h"

namespace ui {

class TSplitter : public TGraphicControl {
  SMS_CLASS(TSplitter, TGraphicControl)
 public:
  explicit TSplitter(TComponent* owner);
  // The smallest size the resized control and the space left after it may take.
  int MinSize = 30;
  bool Beveled = false;
  // The control the splitter resizes: the nearest visible sibling aligned to
  // the same edge that touches it; nullptr when there is none.
  TControl* ResizeControl() const;
  TNotifyEvent OnMoved;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool Horizontal() const { return Align() == TAlign::alTop || Align() == TAlign::alBottom; }
  int ClampedSize(int wanted) const;
  TControl* control_ = nullptr;
  POINT downAt_{};
  int startSize_ = 0;
};

}  // namespace ui
