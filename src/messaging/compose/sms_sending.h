// TfrmSMSSending ("正在发送短信"): the progress window of the send roads.
// It stays on top with a label, a progress bar and a Stop button; the road
// sets its texts and steps it. While a road runs, TSendingLock keeps every
// other window of the program disabled, as a modal loop does, so nothing
// can re-enter the road or change the list under it.
#pragma once

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/other_windows_disabled.h"

namespace messaging {

class TfrmSMSSending : public ui::TForm {
  SMS_CLASS(TfrmSMSSending, ui::TForm)
 public:
  explicit TfrmSMSSending(base::TComponent* owner);
  ~TfrmSMSSending() override;

  ui::TLabel* Label1;  // "短信发送进度："
  ui::TProgressBar* proSending;
  ui::TButton* btnStop;  // "停止发送"

  // Set by the Stop button (or closing the window); cleared by Reset.
  bool StopRequested() const { return FStop; }
  void Reset() { FStop = false; }
  void btnStopClick(base::TComponent* Sender);

  // Called before every service call of a send road: runs the message loop
  // (a Stop clicked during the last call is seen), then paints the window
  // and every control on it at once and hands the picture to the screen, so
  // that it shows whole while the next call holds the window thread.
  void PaintBeforeCall();

 private:
  bool FStop = false;
};

// The shared progress window; cleared whenever the window is freed.
extern TfrmSMSSending* frmSMSSending;

// Disables every enabled, visible top-level window of this thread except
// `keep` for its lifetime, and enables them again afterwards: the same guard
// a modal loop uses.
using TSendingLock = ui::TOtherWindowsDisabled;

}  // namespace messaging
