// The tab set: tabs laid along its edge at their text width + 9, a click
// choosing a tab, OnChange once per change, and the scroller that shows only
// when the tabs overflow and moves the first visible tab.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/window/message_pump.h"
#include "support/window/real_click.h"
#include "ui/controls/tab_set.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

// NewTabSet builds a fresh form each call and resets form_ to it, freeing the previous form with
// its tab set.
class TabSetTest : public testing::FrameworkTest {
 protected:
  TTabSet* NewTabSet(int width, const std::vector<std::wstring>& tabs) {
    form_.reset(CreateForm<TForm>(nullptr));
    form_->SetBounds(80, 80, 520, 200);
    auto* set = new TTabSet(form_.get());
    set->SetParent(form_.get());
    // The 22-pixel height is the bound the hit-test cases below step over at y 22.
    set->SetBounds(10, 40, width, 22);
    set->SetTabs(tabs);
    form_->Show();
    SetForegroundWindow(form_->Handle());
    // Pumping lets the form show and lay its tabs out before anything is measured or clicked.
    testing_window::PumpFor(100);
    return set;
  }
  // The text's width in the tab set's font, measured here on the screen DC.
  static int TextWidth(TTabSet* set, const std::wstring& text) {
    HDC screen = GetDC(nullptr);
    // The old object goes back into the DC before it is released, leaving the screen DC as it was.
    HGDIOBJ old = SelectObject(screen, set->Font().Handle());
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
  }
  static void Click(HWND window, POINT p) { testing_window::RealLeftClick(window, p, 200); }
  std::unique_ptr<TForm> form_;
};

// LayTabs places tabs from first onward edge to edge from start, each Right being one past its
// last pixel, and stops at the first tab whose Right would pass limit.
TEST(TabSetLayout, TabsFollowEachOtherFromTheFirstAndStopAtTheFirstThatPassesTheLimit) {
  struct TCase {
    const char* name;
    std::vector<int> widths;
    int first, start, limit;
    std::vector<TTabSpan> expected;
  };
  // Widths 30, 40, 25 from 5 give 5 to 35, 35 to 75 and 75 to 100; a Right equal to limit still
  // fits, while with 80 second from 0 the 30-wide tab ends the list despite the narrow 10 after
  // it.
  const TCase cases[] = {
      {"all fit", {30, 40}, 0, 5, 100, {{0, 5, 35}, {1, 35, 75}}},
      {"the third passes the limit", {30, 40, 50}, 0, 5, 100, {{0, 5, 35}, {1, 35, 75}}},
      {"a tab ending on the limit fits", {30, 40, 25}, 0, 5, 100, {{0, 5, 35}, {1, 35, 75}, {2, 75, 100}}},
      {"from the second tab", {30, 40, 50}, 1, 5, 100, {{1, 5, 45}, {2, 45, 95}}},
      {"a later narrow tab stays out once one did not fit", {30, 80, 10}, 0, 0, 100, {{0, 0, 30}}},
      {"nothing fits", {120}, 0, 5, 100, {}},
      {"first past the end", {30}, 3, 5, 100, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TTabSpan> got = LayTabs(c.widths, c.first, c.start, c.limit);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Index, c.expected[i].Index) << i;
      EXPECT_EQ(got[i].Left, c.expected[i].Left) << i;
      EXPECT_EQ(got[i].Right, c.expected[i].Right) << i;
    }
  }
}

TEST_F(TabSetTest, APointFindsTheTabUnderItAtTextWidthPlusNine) {
  TTabSet* set = NewTabSet(400, {L"短信", L"通讯录", L"A"});
  // Seven pixels before the first tab belong to no tab.
  set->SetStartMargin(7);
  // Each tab is its text width in the tab set's font plus 9 pixels.
  const int w0 = TextWidth(set, L"短信") + 9, w1 = TextWidth(set, L"通讯录") + 9, w2 = TextWidth(set, L"A") + 9;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(set->TabWidth(i), (i == 0 ? w0 : i == 1 ? w1 : w2)) << i;
  const int s = 7;
  struct TCase {
    const char* name;
    POINT p;
    int expected;
  };
  // Cases sit one pixel either side of each boundary; Right is exclusive, so s + w0 already
  // belongs to the second tab, and y of -1 or 22 lies outside the control.
  const TCase cases[] = {
      {"in the start margin", {s - 1, 5}, -1},
      {"first pixel of the first tab", {s, 5}, 0},
      {"last pixel of the first tab", {s + w0 - 1, 5}, 0},
      {"first pixel of the second tab", {s + w0, 5}, 1},
      {"last pixel of the third tab", {s + w0 + w1 + w2 - 1, 20}, 2},
      {"right of the last tab", {s + w0 + w1 + w2, 5}, -1},
      {"above the control", {s + 2, -1}, -1},
      {"below the control", {s + 2, 22}, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(set->ItemAtPos(c.p), c.expected) << c.name;
}

// Checks that a click on a tab chooses it, that clicks on the current tab or beside the tabs
// change nothing, and that SetTabIndex and the TabIndex property each raise OnChange once per real
// change.
TEST_F(TabSetTest, AClickChoosesATabAndEveryChangeRunsOnChangeOnce) {
  TTabSet* set = NewTabSet(400, {L"发件箱", L"收件箱", L"草稿"});
  ASSERT_EQ(set->TabIndex(), 0);
  std::vector<int> seen;
  set->OnChange = [&](TComponent*) { seen.push_back(set->TabIndex()); };
  // All three tabs fit in 400 pixels; their spans give client x ranges to click.
  const std::vector<TTabSpan> spans = set->VisibleTabs();
  ASSERT_EQ(spans.size(), 3u);

  Click(set->Handle(), POINT{(spans[2].Left + spans[2].Right) / 2, 10});
  EXPECT_EQ(set->TabIndex(), 2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  Click(set->Handle(), POINT{(spans[2].Left + spans[2].Right) / 2, 10});
  EXPECT_EQ(seen, (std::vector<int>{2})) << "a click on the current tab is no change";
  // 20 pixels past the last tab's right edge is empty strip.
  Click(set->Handle(), POINT{spans[2].Right + 20, 10});
  EXPECT_EQ(set->TabIndex(), 2) << "a click beside the tabs chooses nothing";
  // The second call sets the same index and adds nothing to seen.
  set->SetTabIndex(1);
  set->SetTabIndex(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_TRUE(SetPropByName(set, "TabIndex", L"0"));
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

// Six tabs fit in 500 pixels but not in 150: only then is the scroller visible and fewer tabs laid
// out.
TEST_F(TabSetTest, TheScrollerShowsOnlyWhenTheTabsOverflowAndMovesTheFirstTab) {
  const std::vector<std::wstring> tabs = {L"第一页", L"第二页", L"第三页", L"第四页", L"第五页", L"第六页"};
  struct TCase {
    const char* name;
    int width;
    bool overflow;
  };
  for (const TCase& c : {TCase{"wide enough", 500, false}, TCase{"too narrow", 150, true}}) {
    SCOPED_TRACE(c.name);
    TTabSet* set = NewTabSet(c.width, tabs);
    ASSERT_GT(set->ControlCount(), 0);
    EXPECT_EQ(set->Controls(0), set->Scroller()) << "the scroller is the first child";
    EXPECT_EQ(IsWindowVisible(set->Scroller()->Handle()) != FALSE, c.overflow);
    EXPECT_EQ(static_cast<int>(set->VisibleTabs().size()) < static_cast<int>(tabs.size()), c.overflow);
    if (!c.overflow) {
      // While all tabs fit, SetFirstIndex is ignored and the first tab stays 0.
      set->SetFirstIndex(3);
      EXPECT_EQ(set->FirstIndex(), 0) << "nothing to scroll while all tabs fit";
      continue;
    }
    // The right arrow shows the next tab first, the left arrow goes back.
    RECT arrows{};
    GetClientRect(set->Scroller()->Handle(), &arrows);
    // 4 pixels in from the scroller's right edge hits its right arrow, moving the first tab to
    // index 1, which is then the tab just past the start margin.
    Click(set->Scroller()->Handle(), POINT{arrows.right - 4, arrows.bottom / 2});
    EXPECT_EQ(set->FirstIndex(), 1);
    EXPECT_EQ(set->VisibleTabs().front().Index, 1);
    EXPECT_EQ(set->ItemAtPos(POINT{set->StartMargin() + 1, 5}), 1);
    // 3 pixels from the left edge hits the left arrow and scrolls back to 0.
    Click(set->Scroller()->Handle(), POINT{3, arrows.bottom / 2});
    EXPECT_EQ(set->FirstIndex(), 0);
    // Choosing a tab out of sight brings it into view.
    set->SetTabIndex(5);
    const std::vector<TTabSpan> spans = set->VisibleTabs();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.back().Index, 5);
    EXPECT_GT(set->FirstIndex(), 0);
    // Widening the tab set until all fit hides the scroller and shows the first tab.
    set->SetBounds(set->Left(), set->Top(), 500, set->Height());
    testing_window::PumpFor(50);
    EXPECT_FALSE(IsWindowVisible(set->Scroller()->Handle()));
    EXPECT_EQ(set->FirstIndex(), 0);
  }
}

// At 120 then 110 pixels the four tabs overflow, yet with the scroller freed the first index stays
// 0 and hit tests and painting still run.
TEST_F(TabSetTest, ATabSetWhoseScrollerWasFreedKeepsWorkingWithoutIt) {
  TTabSet* set = NewTabSet(120, {L"第一页", L"第二页", L"第三页", L"第四页"});
  // Deleting the scroller also takes it out of the tab set's children and clears Scroller, as the
  // next two checks show.
  delete set->Scroller();
  EXPECT_EQ(set->Scroller(), nullptr);
  EXPECT_EQ(set->ControlCount(), 0);
  set->SetBounds(set->Left(), set->Top(), 110, set->Height());
  set->SetTabIndex(3);
  set->SetFirstIndex(2);
  EXPECT_EQ(set->FirstIndex(), 0) << "nothing scrolls without a scroller";
  EXPECT_EQ(set->ItemAtPos(POINT{set->StartMargin() + 1, 5}), 0);
  // Forces an immediate repaint, so the paint code runs with no scroller present.
  RedrawWindow(set->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace
}  // namespace ui
