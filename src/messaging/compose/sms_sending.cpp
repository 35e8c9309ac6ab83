#include "messaging/compose/sms_sending.h"

#include <windows.h>

#include "base/text/encoding.h"
#include "core/messaging/compose_dialogs.h"
#include "ui/application.h"
#include "ui/child_control.h"

namespace messaging {

TfrmSMSSending* frmSMSSending = nullptr;

TfrmSMSSending::TfrmSMSSending(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSMSSending");
  SetCaption(base::text::ToWide(core::messaging::kSendingCaption));
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  SetFormStyle(ui::TFormStyle::fsStayOnTop);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 420, 150);
  Label1 = ui::NewChild<ui::TLabel>(this, L"Label1", {16, 16, 380, 16},
                                    base::text::ToWide(core::messaging::kSendingLabel));
  proSending = ui::NewChild<ui::TProgressBar>(this, L"proSending", {16, 40, 380, 20});
  btnStop = ui::NewChild<ui::TButton>(this, L"btnStop", {160, 74, 96, 26}, L"停止发送");
  btnStop->OnClick = [this](base::TComponent* s) { btnStopClick(s); };
  // Closing the window asks the road to stop; the road frees it.
  OnCloseQuery = [this](base::TComponent*, bool& canClose) {
    FStop = true;
    canClose = false;
  };
}

TfrmSMSSending::~TfrmSMSSending() {
  if (frmSMSSending == this) frmSMSSending = nullptr;
}

void TfrmSMSSending::btnStopClick(base::TComponent*) { FStop = true; }

void TfrmSMSSending::PaintBeforeCall() {
  if (ui::Application) ui::Application->ProcessMessages();
  if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
  // What is still invalid (a window shown a moment ago is all invalid) is
  // painted now, the controls with it, not at the next turn of the loop.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

}  // namespace messaging
