// TWebBrowser: the page view of the notice panel and the delivery report.
// Where the system's browser engine is present the page is shown in it;
// where it is not (the HTML document object cannot be created), the control
// is a plain panel with a short line and the address as a link that opens in
// the user's own browser through the shell. Every navigation is recorded in
// the navigation log seam.
#pragma once

#include <memory>
#include <string>

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"

namespace shared {

class TBrowserHost;

class TWebBrowser : public ui::TCustomPanel {
  SMS_CLASS(TWebBrowser, ui::TCustomPanel)
 public:
  explicit TWebBrowser(base::TComponent* owner);
  ~TWebBrowser() override;

  void Navigate(const std::wstring& url);
  // The address last asked for.
  const std::wstring& LocationURL() const { return url_; }
  // False when the page is shown as the plain panel.
  bool ShowsPages() const;

  // The plain panel's line and link (hidden while the engine shows pages).
  ui::TLabel* lblNoEngine;
  ui::TLabel* lblAddress;
  void lblAddressClick(base::TComponent* Sender);

 protected:
  void CreateHandleDone() override;
  void BoundsChanged() override;
  void DestroyWnd() override;

 private:
  void ShowFallback();
  std::wstring url_;
  std::unique_ptr<TBrowserHost> host_;
  bool engineTried_ = false;
};

// Whether this system has a browser engine: tried once (creating the HTML
// document object), then remembered for the process.
bool BrowserEngineAvailable();

}  // namespace shared
