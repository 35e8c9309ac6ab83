// OnResize after the layout, and the panel that scrolls its aligned content
// when it is smaller than the content's smallest size.
#include <windows.h>

#include <vector>

#include "framework_fixture.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/scroll_panel.h"
#include "ui/forms.h"

namespace ui::testing {
namespace {

// A borderless form with a client-aligned panel, shown.
struct Page {
  TForm* form;
  TPanel* inner;
};

Page MakePage(TApplication* app, int width, int height) {
  auto* form = CreateForm<TForm>(app);
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  form->SetBounds(0, 0, width, height);
  auto* inner = new TPanel(form);
  inner->SetParent(form);
  inner->SetBevelOuter(TBevelCut::bvNone);
  inner->SetAlign(TAlign::alClient);
  return {form, inner};
}

TEST_F(FrameworkTest, OnResizeReadsTheChildrenLaidOutForTheNewSize) {
  const Page page = MakePage(app.get(), 400, 300);
  std::vector<int> seen;
  page.form->OnResize = [&](TComponent*) { seen.push_back(page.inner->Width()); };
  page.form->Show();
  Pump();
  seen.clear();
  // From the framework and from outside it, as the user would resize.
  page.form->SetBounds(0, 0, 500, 300);
  SetWindowPos(page.form->Handle(), nullptr, 0, 0, 640, 300, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
  EXPECT_EQ(seen, (std::vector<int>{500, 640}));
}

TEST_F(FrameworkTest, AScrollPanelScrollsItsContentWhenSmallerThanItsLeast) {
  auto* form = CreateForm<TForm>(app.get());
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  form->SetBounds(0, 0, 400, 300);
  auto* area = new TScrollPanel(form);
  area->SetParent(form);
  area->SetBevelOuter(TBevelCut::bvNone);
  area->SetAlign(TAlign::alClient);
  SIZE least{0, 0};
  area->ContentMinSize = [&] { return least; };
  auto* content = new TPanel(form);
  content->SetParent(area);
  content->SetAlign(TAlign::alClient);
  auto* distant = new TPanel(form);
  distant->SetParent(content);
  distant->SetBounds(700, 500, 60, 30);
  int moved = 0;
  area->OnScroll = [&](TComponent*) { ++moved; };
  form->Show();
  Pump();

  // Room enough: no bars, the content fills the panel.
  const HWND h = area->Handle();
  auto bars = [h] { return GetWindowLongW(h, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  EXPECT_EQ(bars(), 0);
  EXPECT_EQ(content->Width(), 400);
  EXPECT_EQ(content->Height(), 300);
  EXPECT_EQ(area->ContentBelow(), 0);

  // Smaller than the content needs: both bars, the content at its least.
  least = SIZE{800, 600};
  area->Realign();
  Pump();
  EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
  EXPECT_EQ(content->Width(), 800);
  EXPECT_EQ(content->Height(), 600);
  const int viewW = area->ClientWidth(), viewH = area->ClientHeight();
  EXPECT_LT(viewW, 400);
  EXPECT_LT(viewH, 300);
  const int hBar = 300 - viewH;
  EXPECT_EQ(area->ContentBelow(), 600 - viewH - hBar);

  // A control out of sight comes into view whole; the content moves under
  // the panel and the range stops at the content's edge.
  moved = 0;
  area->ScrollInView(*distant);
  EXPECT_EQ(area->ScrollX(), 760 - viewW);
  EXPECT_EQ(area->ScrollY(), 530 - viewH);
  EXPECT_EQ(content->Left(), -area->ScrollX());
  EXPECT_EQ(content->Top(), -area->ScrollY());
  EXPECT_GT(moved, 0);
  area->ScrollTo(100000, 100000);
  EXPECT_EQ(area->ScrollX(), 800 - viewW);
  EXPECT_EQ(area->ScrollY(), 600 - viewH);
  EXPECT_EQ(area->ContentBelow(), -hBar) << "scrolled to the foot, only the bar lies under it";

  // The bars scroll too: a page up, then back to the top.
  SendMessageW(h, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(area->ScrollY(), 600 - 2 * viewH < 0 ? 0 : 600 - 2 * viewH);
  SendMessageW(h, WM_VSCROLL, SB_TOP, 0);
  SendMessageW(h, WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(area->ScrollX(), 0);
  EXPECT_EQ(area->ScrollY(), 0);
  EXPECT_EQ(content->Left(), 0);

  // Room again: the bars go and the content fills the panel.
  least = SIZE{0, 0};
  area->Realign();
  Pump();
  EXPECT_EQ(bars(), 0);
  EXPECT_EQ(content->Width(), 400);
  EXPECT_EQ(area->ContentBelow(), 0);
}

}  // namespace
}  // namespace ui::testing

namespace ui::testing {
namespace {

// A centred window opens whole on the screen's work area: a larger one is
// made to fit it, a smaller one keeps its size and sits in the middle.
TEST_F(FrameworkTest, ACentredWindowOpensWholeOnTheWorkArea) {
  RECT saved{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved, 0);
  RECT area{0, 0, 800, 600};
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0));
  struct Case {
    const char* what;
    int width, height;
    RECT expected;
  } cases[] = {
      {"wider and taller", 900, 640, {0, 0, 800, 600}},
      {"wider", 960, 560, {0, 20, 800, 580}},
      {"smaller", 400, 300, {200, 150, 600, 450}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* form = CreateForm<TForm>(app.get());
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->Position = TPosition::poScreenCenter;
    form->SetBounds(0, 0, c.width, c.height);
    form->Show();
    Pump();
    RECT r;
    GetWindowRect(form->Handle(), &r);
    EXPECT_TRUE(EqualRect(&r, &c.expected))
        << "at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    delete form;
  }
  SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved, 0);
}

}  // namespace
}  // namespace ui::testing
