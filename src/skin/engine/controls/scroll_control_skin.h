// Scroll-bar controls: one TWScrollbar panel laid over the whole control,
// painted from the skin, kept on it as it moves, hides and shows, and
// handing presses to the control so that the control's own tracking runs.
#pragma once

#include <windows.h>

#include <memory>

#include "skin/engine/controls/scroll_panel.h"
#include "skin/engine/controls/skin_control.h"

namespace skin {

class TSkinScControl : public TSkinControl {
  SMS_CLASS(TSkinScControl, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScControl() override;
  // The family's own set-up; InitControl leads here too.
  void InitScrollBarControl(ui::TControl* control, TSkinData* skinData, TSkinForm* skinForm,
                            ui::TCanvas* formCanvas);
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
  void RestoreControl() override;
  void ForgetDrawings() const override;

  std::unique_ptr<TWScrollbar> Bar;
};

void RegisterScrollControlFamily();

}  // namespace skin
