// TfrmSMSReport ("短信状态报告查询"): the provider's delivery-report page for
// one sent message, in a page view filling the window. The page view shows
// no context menu of its own. Where no browser engine is present the plain
// panel shows the address with the password hidden; it opens the real
// address only when the user clicks it.
#pragma once

#include <windows.h>

#include <string>

#include "shared/browser/web_browser.h"
#include "ui/forms.h"

namespace messaging {

class TfrmSMSReport : public ui::TForm {
  SMS_CLASS(TfrmSMSReport, ui::TForm)
 public:
  explicit TfrmSMSReport(base::TComponent* owner);
  ~TfrmSMSReport() override;

  shared::TWebBrowser* WebBrowser1;

  // Shows `address`; `shownAddress` is what the plain panel may display.
  void ShowReport(const std::wstring& address, const std::wstring& shownAddress);
  // Right-button messages (516, 517, 518) for a window inside the page
  // view are marked handled.
  void ApplicationEvents1Message(MSG& Msg, bool& Handled);

 private:
  std::function<void(MSG&, bool&)> FPreviousHook;
};

}  // namespace messaging
