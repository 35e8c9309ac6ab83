/*
 * Shows a delivery-report page in a page view filling a centred window. While the window exists,
 * its message filter runs ahead of whatever application filter was installed before it.
 */
#include "messaging/history/sms_report.h"

#include "ui/application.h"

namespace messaging {

TfrmSMSReport::TfrmSMSReport(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSMSReport");
  SetCaption(L"短信状态报告查询");
  SetBounds(0, 0, 760, 520);
  Position = ui::TPosition::poScreenCenter;
  WebBrowser1 = new shared::TWebBrowser(this);
  WebBrowser1->SetName(L"WebBrowser1");
  WebBrowser1->SetParent(this);
  WebBrowser1->SetAlign(ui::TAlign::alClient);
  if (ui::Application) {
    FPreviousHook = ui::Application->OnMessage;
    // Messages this filter leaves unhandled still reach the earlier filter; the destructor
    // reinstalls that filter.
    ui::Application->OnMessage = [this](MSG& msg, bool& handled) {
      ApplicationEvents1Message(msg, handled);
      if (!handled && FPreviousHook) FPreviousHook(msg, handled);
    };
  }
}

TfrmSMSReport::~TfrmSMSReport() {
  if (ui::Application) ui::Application->OnMessage = FPreviousHook;
}

void TfrmSMSReport::ApplicationEvents1Message(MSG& Msg, bool& Handled) {
  if (Msg.message != WM_RBUTTONDOWN && Msg.message != WM_RBUTTONUP && Msg.message != WM_RBUTTONDBLCLK) return;
  if (!WebBrowser1->HandleAllocated() || !Msg.hwnd) return;
  // IsChild matches windows nested at any depth, so right clicks on the engine's inner windows are
  // swallowed too.
  if (IsChild(WebBrowser1->Handle(), Msg.hwnd)) Handled = true;
}

void TfrmSMSReport::ShowReport(const std::wstring& address, const std::wstring& shownAddress) {
  WebBrowser1->Navigate(address);
  // Without a page engine the navigation shows nothing, so the panel's label shows the display
  // address instead.
  if (!WebBrowser1->ShowsPages()) WebBrowser1->lblAddress->SetCaption(shownAddress);
}

}  // namespace messaging
