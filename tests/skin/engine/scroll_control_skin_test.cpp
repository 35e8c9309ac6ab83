// Scroll-bar controls on a skinned form: a panel of kind 2 lies over the
// whole control, painted from the skin's frames (a page too small for a
// visible thumb still shows an 8-pixel one), hands presses on its arrows,
// page areas and thumb to the control so that the position moves exactly as
// without the skin, hides, shows and moves with the control, goes with it,
// and leaves the GDI objects level over a hundred skin switches.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scroll_bar_fixture.h"
#include "skin/engine/controls/scroll_control_skin.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin_files.h"
#include "support/window/gdi_objects.h"
#include "support/window/screen.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/std_ctrls.h"

namespace {

using scroll_fixture::Screen;
using scroll_fixture::THand;
using testing_window::PumpFor;
using testing_window::PumpUntil;

class ScrollControlSkinTest : public scroll_fixture::TScrollFormTest {
 protected:
  ui::TScrollBar* NewBar(bool vertical, int left, int top, int length) {
    auto* bar = new ui::TScrollBar(form_.get());
    bar->SetParent(form_.get());
    const int a = GetSystemMetrics(SM_CXHSCROLL);
    if (vertical) {
      bar->SetKind(ui::TScrollBarKind::sbVertical);
      bar->SetBounds(left, top, a, length);
    } else {
      bar->SetBounds(left, top, length, a);
    }
    return bar;
  }
  skin::TSkinScControl* SkinOfBar(ui::TScrollBar* bar) const {
    return base::As<skin::TSkinScControl>(SkinOf(bar));
  }
  static RECT ScreenRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  // A point `along` pixels into the control, across its middle.
  static POINT At(ui::TScrollBar* bar, int along) {
    const RECT r = ScreenRect(bar->Handle());
    return bar->Kind() == ui::TScrollBarKind::sbVertical ? POINT{(r.left + r.right) / 2, r.top + along}
                                                          : POINT{r.left + along, (r.top + r.bottom) / 2};
  }
  static void Click(POINT p) {
    scroll_fixture::RunGesture([&](THand& hand) {
      hand.MoveTo(p);
      THand::Wait(120);
      hand.Press(p);
      // Let go before the control starts repeating.
      THand::Wait(60);
      hand.Release(p);
    });
  }
  // Out of the way of every bar, so no part is hot.
  void CursorAway() {
    SetCursorPos(5, 5);
    PumpFor(150);
  }
};

// The system's MulDiv for the thumb: a * b / c rounded.
int Mul(int a, int b, int c) { return static_cast<int>((static_cast<long long>(a) * b * 2 + c) / (2LL * c)); }

TEST_F(ScrollControlSkinTest, ATinyPageShowsAnEightPixelThumbAmongTheSkinsFrames) {
  struct TCase {
    const char* name;
    bool vertical;
    int firstArrow, secondArrow;  // frames of the scroll-bar strip
    skin::TElementSlot track, thumb;
  };
  const TCase cases[] = {
      {"vertical", true, 9, 13, skin::TElementSlot::VertScroll, skin::TElementSlot::VertScrollThumb},
      {"horizontal", false, 1, 5, skin::TElementSlot::HorzScroll, skin::TElementSlot::HorzScrollThumb},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    NewForm();
    const int length = 220;
    ui::TScrollBar* bar = NewBar(c.vertical, 40, 30, length);
    // A page of 10 in 10000: its thumb would be under a pixel.
    bar->SetParams(0, 0, 10000);
    bar->SetPageSize(10);
    bar->SetPosition(5000);
    ShowSkinned();
    skin::TSkinScControl* s = SkinOfBar(bar);
    ASSERT_NE(s, nullptr) << "the scroll-bar control has its skin";
    ASSERT_TRUE(s->Bar);
    EXPECT_EQ(s->Bar->Kind, skin::kScrollBarControl);
    EXPECT_EQ(s->Bar->Vertical, c.vertical);
    EXPECT_TRUE(s->Bar->Shown);
    CursorAway();
    RedrawWindow(s->Bar->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(100);
    const int a = GetSystemMetrics(SM_CXHSCROLL);
    // The thumb's computed length is under 8: 8 it is, placed over the
    // track less those 8 pixels.
    ASSERT_LT(Mul(length - 2 * a, 10 - 1, 10000), 8);
    const int start = Mul(length - 2 * a - 8, 5000 - 0, 10000) + a;
    EXPECT_EQ(s->Bar->ThumbStart, start);
    EXPECT_EQ(s->Bar->ThumbEnd, start + 8);
    const COLORREF thumb = CutOf(c.thumb, 3, 1), track = CutOf(c.track, 4, 1);
    const COLORREF first = CutOf(skin::TElementSlot::Scrollbar, 23, c.firstArrow);
    const COLORREF second = CutOf(skin::TElementSlot::Scrollbar, 23, c.secondArrow);
    struct TPixel {
      const char* part;
      int along;
      COLORREF expected;
    };
    const TPixel pixels[] = {
        {"first arrow", a / 2, first},
        {"second arrow", length - a / 2 - 1, second},
        {"thumb's first pixel", start, thumb},
        {"thumb's last pixel", start + 7, thumb},
        {"track before the thumb", start - 2, track},
        {"track after the thumb", start + 9, track},
    };
    for (const TPixel& p : pixels) EXPECT_EQ(Screen(At(bar, p.along)), p.expected) << p.part;
    Reset();
  }
}

// A bar painted at one length and then made longer shows its parts at the
// new length: the thumb of position 0 right after the first arrow, the
// second arrow at the new end and the track before it (not the old picture
// stretched over the new length).
TEST_F(ScrollControlSkinTest, ABarMadeLongerIsPaintedAtItsNewLength) {
  struct TCase {
    const char* name;
    bool vertical;
    int secondArrow;  // frame of the scroll-bar strip
    skin::TElementSlot track, thumb;
  };
  const TCase cases[] = {
      {"vertical", true, 13, skin::TElementSlot::VertScroll, skin::TElementSlot::VertScrollThumb},
      {"horizontal", false, 5, skin::TElementSlot::HorzScroll, skin::TElementSlot::HorzScrollThumb},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    NewForm();
    ui::TScrollBar* bar = NewBar(c.vertical, 40, 30, 120);
    bar->SetParams(0, 0, 100);
    bar->SetPageSize(20);
    ShowSkinned();
    skin::TSkinScControl* s = SkinOfBar(bar);
    ASSERT_TRUE(s && s->Bar && s->Bar->Shown);
    CursorAway();
    RedrawWindow(s->Bar->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(100);
    const int a = GetSystemMetrics(SM_CXHSCROLL), length = 250;
    if (c.vertical)
      bar->SetBounds(40, 30, a, length);
    else
      bar->SetBounds(40, 30, length, a);
    PumpFor(100);
    RedrawWindow(s->Bar->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(100);
    const COLORREF thumb = CutOf(c.thumb, 3, 1), track = CutOf(c.track, 4, 1);
    const COLORREF second = CutOf(skin::TElementSlot::Scrollbar, 23, c.secondArrow);
    EXPECT_EQ(Screen(At(bar, a + 1)), thumb) << "the thumb right after the first arrow";
    EXPECT_EQ(Screen(At(bar, length - a - 3)), track) << "the track before the second arrow";
    EXPECT_EQ(Screen(At(bar, length - a / 2 - 1)), second) << "the second arrow at the new end";
    Reset();
  }
}

TEST_F(ScrollControlSkinTest, PressesOnArrowsPageAreasAndThumbMoveThePositionAsWithoutTheSkin) {
  const int length = 240;
  auto run = [&](bool skinned, std::vector<int>& middleLooks) {
    NewForm();
    ui::TScrollBar* bar = NewBar(true, 40, 30, length);
    bar->SetParams(50, 0, 200);
    bar->SetPageSize(20);
    bar->SetSmallChange(2);
    bar->SetLargeChange(15);
    if (skinned) {
      LoadSkin();
      ShowSkinned();
      EXPECT_NE(SkinOfBar(bar), nullptr);
    } else {
      ShowPlain();
    }
    const int a = GetSystemMetrics(SM_CXHSCROLL);
    std::vector<int> positions;
    Click(At(bar, length - a / 2));  // the second arrow
    positions.push_back(bar->Position());
    Click(At(bar, length - a / 2));
    positions.push_back(bar->Position());
    Click(At(bar, length - a - 4));  // the page after the thumb
    positions.push_back(bar->Position());
    Click(At(bar, a / 2));  // the first arrow
    positions.push_back(bar->Position());
    Click(At(bar, a + 3));  // the page before the thumb
    positions.push_back(bar->Position());
    // The thumb dragged 40 pixels on: the hand looks at the middle of
    // the thumb under the cursor before it lets go.
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(bar->Handle(), OBJID_CLIENT, &info);
    const int grab = (info.xyThumbTop + info.xyThumbBottom) / 2;
    scroll_fixture::RunGesture([&](THand& hand) {
      hand.MoveTo(At(bar, grab));
      THand::Wait();
      hand.Press(At(bar, grab));
      THand::Wait();
      hand.MoveTo(At(bar, grab + 20));
      THand::Wait();
      hand.MoveTo(At(bar, grab + 40));
      THand::Wait(350);
      middleLooks.push_back(static_cast<int>(Screen(At(bar, grab + 40))));
      hand.Release(At(bar, grab + 40));
    });
    positions.push_back(bar->Position());
    EXPECT_EQ(GetCapture(), nullptr);
    Reset();
    return positions;
  };
  std::vector<int> plainLooks, looks;
  const std::vector<int> plain = run(false, plainLooks);
  const std::vector<int> skinned = run(true, looks);
  // SmallChange 2, LargeChange 15 from 50.
  EXPECT_EQ(plain, (std::vector<int>{52, 54, 69, 67, 52, plain.back()}));
  EXPECT_GT(plain.back(), 52) << "the thumb drag moved the bar on";
  EXPECT_EQ(skinned, plain) << "the same presses, the same positions";
  LoadSkin();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(static_cast<COLORREF>(looks[0]), CutOf(skin::TElementSlot::VertScrollThumb, 3, 2))
      << "the pressed thumb stands under the cursor while it is dragged";
}

TEST_F(ScrollControlSkinTest, ThePanelHidesShowsMovesAndGoesWithItsControl) {
  LoadSkin();
  NewForm();
  ui::TScrollBar* bar = NewBar(false, 30, 40, 200);
  bar->Hint = L"翻页";
  bar->ShowHint = true;
  ShowSkinned();
  skin::TSkinScControl* s = SkinOfBar(bar);
  ASSERT_TRUE(s && s->Bar);
  const HWND panel = s->Bar->Window();
  // The panel covers the control, so the hint is shown over the panel: a
  // tool tip whose one tool is the panel, with the control's text.
  struct TTips {
    HWND panel;
    std::vector<HWND> found;
  } tips{panel, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* t = reinterpret_cast<TTips*>(p);
        wchar_t cls[64]{};
        GetClassNameW(w, cls, 64);
        if (lstrcmpiW(cls, L"tooltips_class32") != 0) return TRUE;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        if (SendMessageW(w, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) && tool.hwnd == t->panel)
          t->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  ASSERT_EQ(tips.found.size(), 1u) << "one tool tip over the panel";
  wchar_t text[80]{};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = panel;
  tool.uId = reinterpret_cast<UINT_PTR>(panel);
  tool.lpszText = text;
  SendMessageW(tips.found[0], TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"翻页");
  const HWND tip = tips.found[0];
  auto onControl = [&] {
    const RECT p = ScreenRect(panel), c = ScreenRect(bar->Handle());
    return IsWindowVisible(panel) && EqualRect(&p, &c);
  };
  EXPECT_TRUE(onControl()) << "the panel covers the control";
  // Hidden and shown through the framework (CM_VISIBLECHANGED 0, then 1).
  bar->Hide();
  PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(panel));
  EXPECT_FALSE(s->Bar->Shown);
  bar->Show();
  PumpFor(100);
  EXPECT_TRUE(onControl()) << "back over the control";
  // Moved and sized with it.
  bar->SetBounds(120, 150, 260, GetSystemMetrics(SM_CYHSCROLL));
  PumpFor(100);
  EXPECT_TRUE(onControl()) << "moved with the control";
  // Freed with it.
  delete bar;
  PumpFor(100);
  EXPECT_FALSE(IsWindow(panel)) << "the panel went with its control";
  EXPECT_FALSE(IsWindow(tip)) << "and its tool tip with it";
  FormSkin()->SweepControls();
  RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
}

TEST_F(ScrollControlSkinTest, TheBarIsSkinnedOnlyUnderTheScrollBarGate) {
  struct TCase {
    const char* name;
    bool gate;
    bool skinned;
  };
  const TCase cases[] = {{"gate on", true, true}, {"gate off", false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    if (!c.gate) data_->SkinControls &= ~skin::Bit(skin::TSkinControlType::xcScrollbar);
    NewForm();
    ui::TScrollBar* bar = NewBar(true, 30, 30, 150);
    ShowSkinned();
    EXPECT_EQ(SkinOfBar(bar) != nullptr, c.skinned);
    Reset();
  }
}

TEST_F(ScrollControlSkinTest, AHundredSkinSwitchesLeaveTheGdiObjectsLevel) {
  const std::filesystem::path second = folder_ / "Second.skn";
  skin_test::WriteBytes(second, scroll_fixture::ScrollSkin("Second", 90, skin::MakeColor(170, 190, 210)));
  LoadSkin();
  const std::filesystem::path first = folder_ / "Scrolls.skn";
  NewForm();
  ui::TScrollBar* vertical = NewBar(true, 30, 30, 200);
  ui::TScrollBar* horizontal = NewBar(false, 80, 60, 240);
  vertical->SetParams(30, 0, 100);
  horizontal->SetPageSize(10);
  ShowSkinned();
  skin::TSkinManage* m = skin::TSkinManage::Instance();
  m->SetStartCounter(1);
  auto switchTo = [&](const std::filesystem::path& file) {
    ASSERT_TRUE(data_->SetSkinFile(file.wstring()));
    m->DoTimer();  // the posted re-apply, now
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(0);
  };
  switchTo(second);
  switchTo(first);
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 100; ++i) switchTo(i % 2 == 0 ? second : first);
  PumpFor(100);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before);
  // The bars show the skin now in use.
  CursorAway();
  skin::TSkinScControl* s = SkinOfBar(vertical);
  ASSERT_TRUE(s && s->Bar);
  RedrawWindow(s->Bar->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_EQ(Screen(At(vertical, s->Bar->ThumbStart + 2)), CutOf(skin::TElementSlot::VertScrollThumb, 3, 1));
}

// Under each of the program's own skins a scroll-bar control's arrows are
// the very pixels of a list's bar beside it (one painting for both kinds of
// bar). With SMS_SHOTS_DIR set the form is saved there for the
// documentation.
TEST_F(ScrollControlSkinTest, TheProgramsSkinsPaintTheControlAsTheyPaintAListsBar) {
  const skin_test::TSkinFiles files;
  const char* shots = std::getenv("SMS_SHOTS_DIR");
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE("skin" + std::to_string(index));
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(files.Shipped(index));
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
    NewForm(440, 300);
    form_->SetCaption(L"号码分组");
    auto* list = new ui::TListBox(form_.get());
    list->SetParent(form_.get());
    list->SetBounds(16, 16, 200, 200);
    for (int i = 0; i < 60; ++i) list->Add(L"客户 " + std::to_wstring(13800000000LL + i));
    const int a = GetSystemMetrics(SM_CXHSCROLL);
    ui::TScrollBar* vertical = NewBar(true, 236, 16, 200);
    vertical->SetParams(35, 0, 100);
    vertical->SetPageSize(20);
    ui::TScrollBar* horizontal = NewBar(false, 16, 232, 240);
    horizontal->SetParams(60, 0, 100);
    horizontal->SetPageSize(30);
    ShowSkinned();
    CursorAway();
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(150);
    auto* listSkin = base::As<skin::TSkinScrollbar>(SkinOf(list));
    ASSERT_TRUE(listSkin && listSkin->VertBar && listSkin->VertBar->Shown);
    ASSERT_NE(SkinOfBar(vertical), nullptr);
    ASSERT_NE(SkinOfBar(horizontal), nullptr);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(list->Handle(), OBJID_VSCROLL, &info);
    const RECT listBar = info.rcScrollBar, control = ScreenRect(vertical->Handle());
    // Across the middle of the first arrow, and of the second (counted
    // from each bar's own end).
    for (const bool first : {true, false}) {
      const int onListY = first ? listBar.top + a / 2 : listBar.bottom - a / 2 - 1;
      const int onControlY = first ? control.top + a / 2 : control.bottom - a / 2 - 1;
      for (int x = 0; x < a; ++x)
        ASSERT_EQ(Screen(POINT{control.left + x, onControlY}), Screen(POINT{listBar.left + x, onListY}))
            << (first ? "first" : "second") << " arrow, pixel " << x;
    }
    if (shots) {
      RECT shown{};
      GetWindowRect(form_->Handle(), &shown);
      testing_window::SaveScreenRectBitmap(
          shown, std::filesystem::path(shots) / ("skin-scrollbar-control-skin" + std::to_string(index) + ".bmp"));
    }
    Reset();
  }
}

}  // namespace
