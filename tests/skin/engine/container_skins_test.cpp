// Panels, group boxes and tabs on a skinned form. The skin is made here:
// every frame of the tab strip is two flat colours (top half and bottom
// half) and the page pane is two-toned the same way, so a pixel read off
// the screen tells which frame is drawn and which way up.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/container_skins.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "support/window/real_click.h"
#include "support/window/screen.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/window_hook.h"

namespace {

using testing_window::PumpFor;
using testing_window::ScreenPixel;

constexpr UINT kTabNotify = 0x3507;
constexpr COLORREF kFace = RGB(200, 200, 190);
constexpr COLORREF kShadow = RGB(10, 60, 120);
constexpr int kTabFrames = 5;
constexpr int kTabW = 30, kTabH = 20;

skin::TColor TabTop(int frame) { return skin::MakeColor(40 + frame * 30, 180, 20); }
skin::TColor TabBottom(int frame) { return skin::MakeColor(20, 40 + frame * 30, 180); }
constexpr skin::TColor kPaneTop = skin::MakeColor(250, 120, 0);
constexpr skin::TColor kPaneBottom = skin::MakeColor(0, 120, 250);

skin::TPixelBuffer TabStrip() {
  skin::TPixelBuffer p(kTabW * kTabFrames, kTabH);
  for (int f = 0; f < kTabFrames; ++f)
    for (int y = 0; y < kTabH; ++y)
      for (int x = 0; x < kTabW; ++x) p.SetPixel(f * kTabW + x, y, y < kTabH / 2 ? TabTop(f + 1) : TabBottom(f + 1));
  return p;
}

skin::TPixelBuffer Pane() {
  skin::TPixelBuffer p(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) p.SetPixel(x, y, y < 10 ? kPaneTop : kPaneBottom);
  return p;
}

std::vector<std::uint8_t> ContainerSkin() {
  const std::string ini =
      skin_test::GreyFrameIni("Containers") +
      "[Tabs]\r\nImage=tabs.bmp\r\nBorder=pane.bmp\r\nStyle=0\r\nTrans=0\r\nTile=0\r\n";
  std::vector<skin_fixture::TPicture> pictures = skin_test::GreyFramePictures();
  pictures.push_back({"tabs.bmp", TabStrip()});
  pictures.push_back({"pane.bmp", Pane()});
  return skin_fixture::SkinFile(ini, pictures);
}

class ContainerSkinsTest : public skin_test::TSkinnedFormTest {
 protected:
  void DropForm() override {
    for (HWND w : raw_) DestroyWindow(w);
    raw_.clear();
    TSkinnedFormTest::DropForm();
  }
  void LoadSkin() { LoadSkinFile("containers.skn", ContainerSkin()); }
  void NewForm() { TSkinnedFormTest::NewForm(60, 60, 460, 340, L"容器"); }
  ui::TPageControl* Pages(int left, int top, int w, int h, int count) {
    auto* pages = new ui::TPageControl(form_.get());
    pages->SetParent(form_.get());
    pages->SetBounds(left, top, w, h);
    for (int i = 0; i < count; ++i) {
      auto* sheet = new ui::TTabSheet(form_.get());
      sheet->SetPageControl(pages);
      sheet->SetCaption(L"页" + std::to_wstring(i + 1));
    }
    return pages;
  }
  // A raw tab window with three tabs, skinned by the tab family.
  HWND RawTabs(DWORD style) {
    HWND w = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 20, 20, 300,
                             240, form_->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(w, nullptr);
    raw_.push_back(w);
    for (int i = 0; i < 3; ++i) {
      std::wstring text = L"T" + std::to_wstring(i);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(w, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    skin::TFamilySetUp s;
    s.Form = FormSkin();
    s.SkinData = data_.get();
    s.Canvas = FormSkin()->ControlCanvas();
    s.Window = w;
    EXPECT_NE(skin::CreateControlFamily("TSkinTab", s), nullptr);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(150);
    return w;
  }
  static void Click(HWND window, POINT p) { testing_window::RealLeftClick(window, p, 250); }

  std::vector<HWND> raw_;
};

// Counts how often a component it watches reports that it goes.
class TFreeCounter : public base::TComponent {
 public:
  TFreeCounter() : base::TComponent(nullptr) {}
  void Watch(base::TComponent* c) {
    watched_ = c;
    c->FreeNotification(this);
  }
  int Freed = 0;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override {
    base::TComponent::Notification(component, operation);
    if (operation == base::TOperation::opRemove && component == watched_) ++Freed;
  }

 private:
  base::TComponent* watched_ = nullptr;
};

TEST_F(ContainerSkinsTest, APanelTakesTheFaceColourAndGivesItBackUnlessItsStateIsFour) {
  struct TCase {
    bool keep;
    COLORREF afterSkin;
  };
  const ui::TColor own = static_cast<ui::TColor>(RGB(30, 140, 60));
  for (const TCase& c : {TCase{false, RGB(30, 140, 60)}, TCase{true, kFace}}) {
    SCOPED_TRACE(c.keep ? "state 4" : "ordinary");
    LoadSkin();
    NewForm();
    auto* panel = new ui::TPanel(form_.get());
    panel->SetParent(form_.get());
    panel->SetBounds(20, 20, 200, 120);
    panel->SetColor(own);
    ShowSkinned();
    EXPECT_EQ(ui::ColorToRGB(panel->Color()), kFace);
    EXPECT_EQ(ScreenPixel(panel->Handle(), panel->Width() / 2, panel->Height() / 2), kFace);
    skin::TSkinControl* s = SkinOf(panel);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->InheritsFrom("TSkinBox"));
    if (c.keep) s->State = 4;
    SkinOff();
    EXPECT_EQ(ui::ColorToRGB(panel->Color()), c.afterSkin);
    Reset();
  }
}

TEST_F(ContainerSkinsTest, AGroupBoxCaptionCoversTheFrameLineBehindIt) {
  LoadSkin();
  NewForm();
  auto* box = new ui::TGroupBox(form_.get());
  box->SetParent(form_.get());
  box->SetBounds(20, 20, 260, 140);
  box->SetCaption(L"分组设置");
  ShowSkinned();
  const HWND w = box->Handle();
  // The frame line: the first shadow-coloured row down the middle.
  const int mid = box->Width() / 2 + 40;
  int line = -1;
  for (int y = 0; y < 30 && line < 0; ++y)
    if (ScreenPixel(w, mid, y) == kShadow) line = y;
  ASSERT_GE(line, 0) << "no rounded frame in the skin's shadow colour";
  EXPECT_EQ(ScreenPixel(w, box->Width() / 2, box->Height() - 2), kShadow) << "bottom line";
  // Under the caption (8 pixels in) the line does not show through.
  for (int x = 9; x < 30; ++x) EXPECT_NE(ScreenPixel(w, x, line), kShadow) << "x " << x;
  // The background inside is the face colour.
  EXPECT_EQ(ScreenPixel(w, box->Width() / 2, box->Height() / 2), kFace);
}

// The answer the form gives to the close notice, and what it was told.
struct TNoticeLog {
  LRESULT answer = 0;
  std::vector<std::pair<HWND, LPARAM>> seen;
};

TEST_F(ContainerSkinsTest, TheCloseCrossOfATaggedPageControlClosesThePageUnlessTheFormKeepsIt) {
  struct TCase {
    const char* name;
    std::intptr_t tag;
    LRESULT answer;
    int pagesAfter;
    bool notified;
  };
  const TCase cases[] = {
      {"tagged, the form lets it go", 7777, 0, 2, true},
      {"tagged, the form keeps it", 7777, 1, 3, true},
      {"not tagged: no cross", 0, 0, 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    NewForm();
    ui::TPageControl* pages = Pages(20, 20, 360, 220, 3);
    pages->Tag = c.tag;
    TNoticeLog log;
    log.answer = c.answer;
    ui::TWindowHook hook(*form_, [&log](ui::TMessage& m, const ui::THookNext& next) {
      if (m.Msg == kTabNotify) {
        log.seen.emplace_back(reinterpret_cast<HWND>(m.WParam), m.LParam);
        m.Result = log.answer;
        return;
      }
      next(m);
    });
    ShowSkinned();
    ui::TTabSheet* second = pages->Pages(1);
    RECT tab{};
    ASSERT_TRUE(SendMessageW(pages->Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab)));
    // The cross sits at (right - 8, top + 2) to (right - 2, top + 8).
    Click(pages->Handle(), POINT{tab.right - 5, tab.top + 5});
    EXPECT_EQ(pages->PageCount(), c.pagesAfter);
    if (c.notified) {
      ASSERT_EQ(log.seen.size(), 1u);
      EXPECT_EQ(log.seen[0].first, pages->Handle());
      EXPECT_EQ(log.seen[0].second, 1);
    } else {
      EXPECT_TRUE(log.seen.empty());
    }
    if (c.pagesAfter == 2) {
      for (int i = 0; i < pages->PageCount(); ++i) EXPECT_NE(pages->Pages(i), second);
    }
    hook = ui::TWindowHook();
    Reset();
  }
}

TEST_F(ContainerSkinsTest, TabsAreDrawnFromTheStripAndTurnedWithTheirSide) {
  struct TCase {
    const char* name;
    DWORD style;
    bool flippedStrip;
  };
  const TCase cases[] = {
      {"top", 0, false},
      {"bottom", TCS_BOTTOM, true},
      {"left", TCS_VERTICAL | TCS_MULTILINE, false},
      {"right", TCS_VERTICAL | TCS_BOTTOM | TCS_MULTILINE, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    NewForm();
    ShowSkinned();
    const HWND w = RawTabs(c.style);
    SendMessageW(w, TCM_SETCURFOCUS, 1, 0);
    SendMessageW(w, TCM_SETCURSEL, 1, 0);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(150);
    const auto* tabs = data_->BorderElement(skin::TElementSlot::Tabs);
    ASSERT_NE(tabs, nullptr);
    // The frames as the skin's own picture holds them (upper and lower half).
    const std::optional<skin::TPixelBuffer> strip = skin::PixelsFromBitmap(tabs->Bitmap.get());
    ASSERT_TRUE(strip);
    auto cut = [&](int frame, bool upper) {
      return static_cast<COLORREF>(strip->Pixel((frame - 1) * kTabW + kTabW / 2, upper ? 2 : kTabH - 3));
    };
    if (c.style == 0 || c.style == TCS_BOTTOM) {
      for (int index : {0, 1}) {
        const int frame = index == 1 ? 2 : 1;  // the current tab shows frame 2
        RECT tab{};
        ASSERT_TRUE(SendMessageW(w, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab)));
        // Clear of the caption and of the pane, which overlaps the tabs' edge.
        const int mid = (tab.top + tab.bottom) / 2;
        EXPECT_EQ(ScreenPixel(w, tab.left + 3, mid - 3), cut(frame, !c.flippedStrip)) << "tab " << index;
        EXPECT_EQ(ScreenPixel(w, tab.left + 3, mid + 2), cut(frame, c.flippedStrip)) << "tab " << index;
      }
    }
    // The pane's top edge faces the tabs whichever side they are on.
    RECT display{};
    GetClientRect(w, &display);
    SendMessageW(w, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    InflateRect(&display, 4, 4);
    const int cx = (display.left + display.right) / 2, cy = (display.top + display.bottom) / 2;
    struct TEdge {
      POINT towardTabs, away;
    };
    TEdge edge{};
    if (c.style == 0) edge = {{cx, display.top + 1}, {cx, display.bottom - 2}};
    if (c.style == TCS_BOTTOM) edge = {{cx, display.bottom - 2}, {cx, display.top + 1}};
    if (c.style == (TCS_VERTICAL | TCS_MULTILINE)) edge = {{display.left + 1, cy}, {display.right - 2, cy}};
    if (c.style == (TCS_VERTICAL | TCS_BOTTOM | TCS_MULTILINE)) edge = {{display.right - 2, cy}, {display.left + 1, cy}};
    EXPECT_EQ(ScreenPixel(w, edge.towardTabs.x, edge.towardTabs.y), static_cast<COLORREF>(kPaneTop));
    EXPECT_EQ(ScreenPixel(w, edge.away.x, edge.away.y), static_cast<COLORREF>(kPaneBottom));
    Reset();
  }
}

TEST_F(ContainerSkinsTest, ATabSheetIsFaceColouredAndRepaintsAndSwitchesLeaveTheGdiObjectsLevel) {
  LoadSkin();
  NewForm();
  ui::TPageControl* pages = Pages(10, 10, 300, 200, 3);
  pages->Tag = 7777;
  auto* box = new ui::TGroupBox(form_.get());
  box->SetParent(form_.get());
  box->SetBounds(320, 10, 120, 100);
  box->SetCaption(L"组");
  auto* panel = new ui::TPanel(form_.get());
  panel->SetParent(form_.get());
  panel->SetBounds(320, 120, 120, 80);
  ShowSkinned();
  ui::TTabSheet* sheet = pages->ActivePage();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(ScreenPixel(sheet->Handle(), sheet->Width() / 2, sheet->Height() / 2), kFace);

  SwitchSkinOffAndOn();
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 200; ++i) {
    pages->SetActivePageIndex(i % 3);
    RepaintAll();
  }
  PumpFor(50);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after page switches and repaints";
  for (int i = 0; i < 10; ++i) SwitchSkinOffAndOn();
  PumpFor(100);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after switching the skin off and on";
}

// More tabs than fit, so the tab control shows its arrows and the tab skin
// gets an arrows skin beside it. The form's list frees that skin first (it
// was listed last); the tab skin must let go of it rather than free it again.
TEST_F(ContainerSkinsTest, ThePageControlsArrowsSkinIsFreedOnceWhenTheSkinGoesOrSwitches) {
  LoadSkin();
  NewForm();
  ui::TPageControl* pages = Pages(10, 10, 160, 120, 12);
  ShowSkinned();
  ASSERT_NE(FindWindowExW(pages->Handle(), nullptr, UPDOWN_CLASSW, nullptr), nullptr) << "the tabs overflow";
  auto tabSkin = [&] { return base::As<skin::TSkinTab>(SkinOf(pages)); };
  ASSERT_NE(tabSkin(), nullptr);
  ASSERT_NE(tabSkin()->UpDown, nullptr);

  // Freed from the form's side alone: the tab skin is told and keeps no pointer to it.
  delete tabSkin()->UpDown;
  EXPECT_EQ(tabSkin()->UpDown, nullptr) << "the tab skin still points at the freed arrows skin";

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    SwitchSkinOffAndOn();
    ASSERT_NE(tabSkin(), nullptr);
    ASSERT_NE(tabSkin()->UpDown, nullptr) << "the arrows are skinned again";
    TFreeCounter counter;
    counter.Watch(tabSkin()->UpDown);
    SkinOff();
    EXPECT_EQ(counter.Freed, 1) << "the arrows skin goes exactly once";
    SkinOn();
  }
}

// The tab control's window made anew while it is skinned (its tabs moved to
// the bottom) leaves the tab skin and its arrows skin behind as gone ones;
// the form's sweep frees each of them once.
TEST_F(ContainerSkinsTest, ASweepAfterTheTabControlsWindowIsMadeAnewFreesItsArrowsSkinOnce) {
  LoadSkin();
  NewForm();
  ui::TPageControl* pages = Pages(10, 10, 160, 120, 12);
  ShowSkinned();
  ASSERT_NE(FindWindowExW(pages->Handle(), nullptr, UPDOWN_CLASSW, nullptr), nullptr) << "the tabs overflow";
  auto* tabSkin = base::As<skin::TSkinTab>(SkinOf(pages));
  ASSERT_NE(tabSkin, nullptr);
  ASSERT_NE(tabSkin->UpDown, nullptr);
  TFreeCounter tabFreed, arrowsFreed;
  tabFreed.Watch(tabSkin);
  arrowsFreed.Watch(tabSkin->UpDown);

  pages->SetTabPosition(ui::TTabPosition::tpBottom);
  PumpFor(100);
  FormSkin()->SweepControls();

  EXPECT_EQ(tabFreed.Freed, 1) << "the tab skin of the old window goes";
  EXPECT_EQ(arrowsFreed.Freed, 1) << "the arrows skin goes exactly once";
  for (skin::TSkinControl* s : FormSkin()->SkinControlList()) EXPECT_NE(s->State, skin::kControlGone);
}

}  // namespace
