// TPopupBox: a small borderless notice that slides up from the bottom-right
// of the work area, stays on top without taking the focus, plays a sound and
// closes itself after five seconds. Left alone, it sends the missed-call
// text to the number it carries and records that message. Its manager hands
// out the screen slots (see popup_mgr.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shared/popup/popup_layout.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/timer.h"

namespace shared {

class TPopupBoxMgr;

using TPopupClickEvent = std::function<void(std::int32_t ClickParam)>;

class TPopupBox : public ui::TForm {
  SMS_CLASS(TPopupBox, ui::TForm)
 public:
  explicit TPopupBox(base::TComponent* owner);
  ~TPopupBox() override;

  ui::TPanel* Panel;
  ui::TImage* Image;
  ui::TLabel* TitleLabel;
  ui::TLabel* MessageLabel;
  ui::TLabel* CloseLabel;
  ui::TTimer* Timer;

  ui::TColor GradientFrom;
  ui::TColor GradientTo;
  bool AutoClose = true;
  TPopupClickEvent OnClick;
  std::int32_t ClickParam = 0;
  std::wstring Number;
  int OffsetX = 0;
  int OffsetY = 0;
  int SlotIndex = -1;

  void ShowPopup(const std::wstring& Title, const std::wstring& Text, std::int32_t ClickParam, ui::TColor FontColor,
                 bool AutoClose, TPopupClickEvent OnClick, const std::wstring& Number);
  // 0: slide in; 1: slide out (then the box closes and frees itself).
  void Animate(int Mode);

  void TimeoutTimer(base::TComponent* Sender);
  void MessageClick(base::TComponent* Sender);
  void CloseLabelClick(base::TComponent* Sender);
  void FormMouseDown(base::TComponent* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);

  // True once the box has begun to go: it takes no more clicks or time-outs.
  bool Closing() const { return closing_; }

 protected:
  void CreateParams(ui::TCreateParams& params) override;
  void VisibleChanged() override;
  void WndProc(ui::TMessage& message) override;

 private:
  friend class TPopupBoxMgr;
  void ShowBox();
  void LayoutLabels();
  void PaintGradient();
  void SendMissedCallText();
  // Stops the time-out and marks the box as going; false when it already
  // was, so that only the first of time-out and clicks acts.
  bool BeginClosing();
  // Slides out, hides and hands the box to the application to be freed once
  // the current message is done; nothing touches it afterwards.
  void Finish();
  TWorkArea WorkArea() const;

  TPopupBoxMgr* manager_ = nullptr;
  bool closing_ = false;
  bool released_ = false;
};

}  // namespace shared
