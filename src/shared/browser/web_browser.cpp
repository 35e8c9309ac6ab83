/*
 * The panel makes the browser host when its window is first created, if the engine probe succeeds;
 * otherwise it shows the two labels. Navigate stores and records the address, then shows it at
 * once or when the window is made. DestroyWnd drops the host and clears engineTried_, so a
 * recreated window tries again.
 */
#include "shared/browser/web_browser.h"

#include <windows.h>

#include "shared/browser/browser_host.h"
#include "shared/browser/navigation_log.h"
#include "ui/seams/shell.h"

namespace shared {

namespace {

constexpr wchar_t kNoEngineLine[] = L"本机无法在此显示网页，请点击下面的地址用浏览器打开：";

}  // namespace

TWebBrowser::TWebBrowser(base::TComponent* owner) : ui::TCustomPanel(owner) {
  SetBevelOuter(ui::TBevelCut::bvNone);
  SetColor(ui::clWindow);
  SetCaption(L"");

  lblNoEngine = new ui::TLabel(this);
  lblNoEngine->SetParent(this);
  lblNoEngine->SetAutoSize(false);
  lblNoEngine->SetWordWrap(true);
  lblNoEngine->SetTransparent(true);
  lblNoEngine->SetCaption(kNoEngineLine);
  lblNoEngine->Hide();

  lblAddress = new ui::TLabel(this);
  lblAddress->SetParent(this);
  lblAddress->SetAutoSize(false);
  lblAddress->SetWordWrap(true);
  lblAddress->SetTransparent(true);
  lblAddress->Font().SetColor(ui::clBlue);
  lblAddress->Font().SetStyle(ui::fsUnderline);
  lblAddress->SetCursor(ui::crHandPoint);
  lblAddress->OnClick = [this](base::TComponent* sender) { lblAddressClick(sender); };
  lblAddress->Hide();
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::ShowsPages() const { return host_ != nullptr; }

void TWebBrowser::Navigate(const std::wstring& url) {
  url_ = url;
  TNavigationLog::Record(url);
  lblAddress->SetCaption(url);
  // Before the window exists only url_ and the link caption are set; CreateHandleDone shows them.
  if (!HandleAllocated()) return;  // shown when the window is made
  if (host_) {
    host_->Navigate(url);
    return;
  }
  ShowFallback();
}

void TWebBrowser::CreateHandleDone() {
  ui::TCustomPanel::CreateHandleDone();
  if (!engineTried_) {
    engineTried_ = true;
    // If Create fails, host_ stays null and the fallback labels are used for this window.
    if (BrowserEngineAvailable()) host_ = TBrowserHost::Create(Handle());
  }
  if (host_) {
    host_->Resize(ClientRect());
    if (!url_.empty()) host_->Navigate(url_);
  } else {
    ShowFallback();
  }
}

void TWebBrowser::DestroyWnd() {
  host_.reset();
  engineTried_ = false;
  ui::TCustomPanel::DestroyWnd();
}

void TWebBrowser::BoundsChanged() {
  ui::TCustomPanel::BoundsChanged();
  if (host_) {
    host_->Resize(ClientRect());
    return;
  }
  // For a 100×100 panel both labels are 92 wide at x 4, and the link is 56 high from y 40; widths
  // of 8 or less give 1.
  const int w = Width() > 8 ? Width() - 8 : 1;
  lblNoEngine->SetBounds(4, 4, w, 32);
  lblAddress->SetBounds(4, 40, w, Height() > 44 ? Height() - 44 : 1);
}

void TWebBrowser::ShowFallback() {
  lblNoEngine->Show();
  // The link is hidden while there is no address.
  lblAddress->SetVisible(!url_.empty());
  // Lays the labels out for the current size.
  BoundsChanged();
}

void TWebBrowser::lblAddressClick(base::TComponent*) {
  if (!url_.empty()) ui::ShellOpen(url_);
}

}  // namespace shared
