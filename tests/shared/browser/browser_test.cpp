// The page view on the test display. Without a browser engine (Wine here
// has none) it is a plain panel whose link opens the address through the
// shell; with one, the page is shown in place. Either way every navigation
// is recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "shared/browser/navigation_log.h"
#include "shared/browser/web_browser.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/seams/shell.h"

namespace shared {
namespace {

// Each test gets a fresh application, a 260 by 200 form at 40,40, and a browser filling it. The
// form is not yet shown, so a test can navigate before any window exists.
class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() : app_(std::make_unique<ui::TApplication>()) {
    form_ = ui::CreateForm<ui::TForm>(app_.get());
    form_->SetBounds(40, 40, 260, 200);
    browser_ = new TWebBrowser(form_);
    browser_->SetParent(form_);
    browser_->SetAlign(ui::TAlign::alClient);
  }

  std::unique_ptr<ui::TApplication> app_;
  ui::TForm* form_;
  TWebBrowser* browser_;
};

TEST_F(BrowserTest, EveryNavigationIsRecordedAlsoBeforeTheWindowExists) {
  // The log is created before both navigations. It must see the one made while the form is hidden
  // as well as the one made after Show, in that order.
  TNavigationLog log;
  browser_->Navigate(L"http://notice.test/a?user=demo");
  form_->Show();
  browser_->Navigate(L"http://notice.test/b");
  ASSERT_EQ(log.Addresses().size(), 2u);
  EXPECT_EQ(log.Addresses()[0], L"http://notice.test/a?user=demo");
  EXPECT_EQ(log.Addresses()[1], L"http://notice.test/b");
  // LocationURL follows the latest navigation.
  EXPECT_EQ(browser_->LocationURL(), L"http://notice.test/b");
}

TEST_F(BrowserTest, WithoutAnEngineThePanelOffersTheAddressAsALink) {
  form_->Show();
  browser_->Navigate(L"http://notice.test/board?user=demo");
  // Pumping for 50 ms lets the messages from Show and Navigate run before visibility, captions and
  // positions are read.
  testing_window::PumpFor(50);
  // With an engine, only the hidden fallback label is checked before skipping. The rest of the
  // test runs only without one.
  if (BrowserEngineAvailable()) {
    EXPECT_TRUE(browser_->ShowsPages());
    EXPECT_FALSE(browser_->lblNoEngine->Visible());
    GTEST_SKIP() << "this system has a browser engine: the page shows in place";
  }
  EXPECT_FALSE(browser_->ShowsPages());
  EXPECT_TRUE(browser_->lblNoEngine->Visible());
  EXPECT_FALSE(browser_->lblNoEngine->Caption().empty());
  EXPECT_TRUE(browser_->lblAddress->Visible());
  EXPECT_EQ(browser_->lblAddress->Caption(), L"http://notice.test/board?user=demo");
  EXPECT_EQ(browser_->lblAddress->Cursor(), ui::crHandPoint);
  // Both lines lie inside the control.
  for (ui::TControl* line : {static_cast<ui::TControl*>(browser_->lblNoEngine),
                             static_cast<ui::TControl*>(browser_->lblAddress)}) {
    // The left and right edges and the bottom edge are checked against the browser's size. The top
    // is not checked.
    EXPECT_GE(line->Left(), 0);
    EXPECT_LE(line->Left() + line->Width(), browser_->Width());
    EXPECT_LE(line->Top() + line->Height(), browser_->Height());
  }

  // The shell script records shell calls made while it is in scope. One click must open the shown
  // address exactly once.
  ui::TShellScript shell;
  browser_->lblAddress->Click();
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].File, L"http://notice.test/board?user=demo");
}

TEST_F(BrowserTest, WithoutAnAddressThereIsNoLink) {
  form_->Show();
  testing_window::PumpFor(50);
  if (BrowserEngineAvailable()) GTEST_SKIP() << "this system has a browser engine";
  EXPECT_FALSE(browser_->lblAddress->Visible());
  ui::TShellScript shell;
  // The handler is called directly because the hidden label cannot be clicked. With no address it
  // must not reach the shell.
  browser_->lblAddressClick(browser_->lblAddress);
  EXPECT_TRUE(shell.Calls().empty());
}

}  // namespace
}  // namespace shared
