// A dialog's page control driven by real clicks and keys: the page shown and
// the tab the strip marks agree after the dialog is hidden and shown again on
// another page, and Ctrl+Tab / Ctrl+Shift+Tab step through the visible tabs.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/window/message_pump.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

void LeftClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof in[0]);
  testing_window::PumpFor(200);
}

// A dialog with three pages, an edit on each, and a close button below.
class PageControlTest : public testing::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    SetCursorPos(0, 0);
    form_.reset(CreateForm<TForm>(nullptr));
    form_->SetBounds(80, 80, 420, 300);
    form_->SetCaption(L"系统设置");
    pages_ = new TPageControl(form_.get());
    pages_->SetParent(form_.get());
    pages_->SetBounds(8, 8, 396, 200);
    const wchar_t* captions[] = {L"常规设置", L"房间类型", L"订房短信"};
    for (const wchar_t* caption : captions) {
      auto* sheet = new TTabSheet(form_.get());
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages_);
      auto* edit = new TEdit(form_.get());
      edit->SetParent(sheet);
      edit->SetBounds(12, 12, 200, 21);
      edit->SetTabStop(true);
      sheets_.push_back(sheet);
      edits_.push_back(edit);
    }
    close_ = new TButton(form_.get());
    close_->SetParent(form_.get());
    close_->SetBounds(320, 220, 75, 25);
    close_->SetCaption(L"关闭");
    close_->SetTabStop(true);
    pages_->OnChange = [this](base::TComponent*) { ++changes_; };
    pages_->SetActivePageIndex(0);
  }
  void TearDown() override {
    form_.reset();
    FrameworkTest::TearDown();
  }
  void ShowInFront() {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    testing_window::PumpFor(250);
  }
  // The middle of the tab the strip shows at `tab` (counted among the
  // visible tabs), in screen coordinates.
  POINT TabCentre(int tab) const {
    RECT r{};
    TabCtrl_GetItemRect(pages_->Handle(), tab, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(pages_->Handle(), &p);
    return p;
  }
  int ShownPage() const {
    int shown = -1;
    for (int i = 0; i < pages_->PageCount(); ++i)
      if (IsWindowVisible(pages_->Pages(i)->Handle())) {
        EXPECT_EQ(shown, -1) << "two pages shown at once";
        shown = i;
      }
    return shown;
  }
  int MarkedTab() const { return TabCtrl_GetCurSel(pages_->Handle()); }
  std::wstring MarkedTabText() const {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 63;
    SendMessageW(pages_->Handle(), TCM_GETITEMW, static_cast<WPARAM>(MarkedTab()), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int FocusTab() const { return static_cast<int>(SendMessageW(pages_->Handle(), TCM_GETCURFOCUS, 0, 0)); }

  std::unique_ptr<TForm> form_;
  TPageControl* pages_ = nullptr;
  std::vector<TTabSheet*> sheets_;
  std::vector<TEdit*> edits_;
  TButton* close_ = nullptr;
  int changes_ = 0;
};

TEST_F(PageControlTest, ReopenedOnThePageSetInCodeTheStripMarksThatTabAfterAClickPickedAnother) {
  ShowInFront();
  LeftClickAt(TabCentre(2));
  ASSERT_EQ(pages_->ActivePageIndex(), 2) << "the click picked the third page";
  ASSERT_EQ(MarkedTab(), 2);

  // Closed, then shown again the way the settings dialog is: the tabs laid
  // out again and the first page set from code before the window shows.
  form_->Hide();
  testing_window::PumpFor(100);
  for (TTabSheet* sheet : {sheets_[1], sheets_[2]}) sheet->SetTabVisible(true);
  pages_->SetActivePageIndex(0);
  ShowInFront();

  EXPECT_EQ(pages_->ActivePageIndex(), 0);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(MarkedTab(), 0) << "the selected tab";
  EXPECT_EQ(FocusTab(), 0) << "the tab a skin paints as the current one";
}

}  // namespace
}  // namespace ui
