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
#include "support/window/real_click.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Presses Tab with Ctrl (and Shift when `back`) held, as a hand does.
void CtrlTab(bool back) {
  Key(VK_CONTROL, false);
  if (back) Key(VK_SHIFT, false);
  Key(VK_TAB, false);
  Key(VK_TAB, true);
  if (back) Key(VK_SHIFT, true);
  Key(VK_CONTROL, true);
  testing_window::PumpFor(150);
}

void LeftClickAt(POINT p) { testing_window::RealLeftClick(p, 200); }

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

TEST_F(PageControlTest, CtrlTabAndCtrlShiftTabStepThroughTheVisibleTabsAndWrapAround) {
  struct Case {
    const char* name;
    int hidden;  // the page whose tab is hidden, -1: none
    int start;
    std::vector<bool> backs;  // one Ctrl+Tab per entry; true: with Shift
    int expected;
  } cases[] = {
      {"forward one", -1, 0, {false}, 1},
      {"forward twice", -1, 0, {false, false}, 2},
      {"forward from the last wraps to the first", -1, 2, {false}, 0},
      {"back one", -1, 1, {true}, 0},
      {"back from the first wraps to the last", -1, 0, {true}, 2},
      {"forward skips a hidden tab", 1, 0, {false}, 2},
      {"back skips a hidden tab", 1, 2, {true}, 0},
      {"forward then back returns", -1, 1, {false, true}, 1},
  };
  ShowInFront();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TTabSheet* sheet : sheets_) sheet->SetTabVisible(sheet->PageIndex() != c.hidden);
    pages_->SetActivePageIndex(c.start);
    testing_window::PumpFor(50);
    edits_[static_cast<size_t>(c.start)]->SetFocus();
    testing_window::PumpFor(50);
    ASSERT_EQ(GetFocus(), edits_[static_cast<size_t>(c.start)]->Handle());
    changes_ = 0;
    for (bool back : c.backs) CtrlTab(back);
    EXPECT_EQ(pages_->ActivePageIndex(), c.expected);
    EXPECT_EQ(ShownPage(), c.expected);
    EXPECT_EQ(pages_->Pages(c.expected)->TabVisible(), true);
    EXPECT_EQ(MarkedTabText(), sheets_[static_cast<size_t>(c.expected)]->Caption()) << "the strip marks the page";
    EXPECT_EQ(changes_, static_cast<int>(c.backs.size())) << "each step is a change of page";
  }
}

TEST_F(PageControlTest, CtrlTabOutsideThePageControlLeavesThePageAndPlainTabStillMovesTheFocus) {
  ShowInFront();
  close_->SetFocus();
  testing_window::PumpFor(50);
  CtrlTab(false);
  EXPECT_EQ(pages_->ActivePageIndex(), 0) << "the focus is not in the page control";

  edits_[0]->SetFocus();
  testing_window::PumpFor(50);
  Key(VK_TAB, false);
  Key(VK_TAB, true);
  testing_window::PumpFor(150);
  EXPECT_EQ(pages_->ActivePageIndex(), 0);
  EXPECT_NE(GetFocus(), edits_[0]->Handle()) << "plain Tab moves on to the next control";
}

}  // namespace
}  // namespace ui
