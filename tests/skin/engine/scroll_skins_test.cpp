// Scroll bars of lists on a skinned form: a panel lies over the bar, is
// painted from the skin (each part read off the screen and compared with the
// frame cut from the skin's own picture), follows its list as it hides,
// shows, moves and goes, and hands presses, wheel and keys to the list so
// that the list scrolls exactly as it does without the skin.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/scroll_bar_skin_file.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "ui/controls/std_ctrls.h"

namespace {

using skin_test::Screen;
using testing_window::PumpFor;

class ScrollSkinsTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin() { LoadSkinFile("scrolls.skn", skin_test::ScrollSkin()); }
  void NewForm() { TSkinnedFormTest::NewForm(60, 60, 460, 340, L"滚动"); }
  ui::TListBox* List(int left, int top, int count) {
    auto* list = new ui::TListBox(form_.get());
    list->SetParent(form_.get());
    list->SetBounds(left, top, 180, 200);
    for (int i = 0; i < count; ++i) list->Add(L"号码 " + std::to_wstring(13800000000LL + i));
    return list;
  }
  static SCROLLBARINFO Bar(HWND w) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(w, OBJID_VSCROLL, &info);
    return info;
  }
  static void Key(WORD vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
    PumpFor(120);
  }
  skin::TSkinScrollbar* ScrollSkinOf(ui::TControl* c) const { return base::As<skin::TSkinScrollbar>(SkinOf(c)); }
};

TEST_F(ScrollSkinsTest, APanelLiesOverTheBarPaintedFromTheSkinsFrames) {
  LoadSkin();
  NewForm();
  ui::TListBox* list = List(20, 20, 200);
  ShowSkinned();
  skin::TSkinScrollbar* s = ScrollSkinOf(list);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->VertBar);
  ASSERT_TRUE(s->VertBar->Shown);
  const SCROLLBARINFO info = Bar(list->Handle());
  RECT panel{};
  GetWindowRect(s->VertBar->Window(), &panel);
  EXPECT_TRUE(EqualRect(&panel, &info.rcScrollBar));
  EXPECT_TRUE(IsWindowVisible(s->VertBar->Window()));
  EXPECT_EQ(GetWindowLongW(s->VertBar->Window(), GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, WS_EX_TOOLWINDOW);
  EXPECT_FALSE(s->HorzBar && s->HorzBar->Shown) << "no horizontal bar to cover";

  const auto* strip = data_->Element(skin::TElementSlot::Scrollbar);
  const auto* track = data_->Element(skin::TElementSlot::VertScroll);
  const auto* thumb = data_->Element(skin::TElementSlot::VertScrollThumb);
  const RECT& r = info.rcScrollBar;
  const int cx = (r.left + r.right) / 2, a = GetSystemMetrics(SM_CXHSCROLL);
  // Out of the way of the mouse: no part is hot.
  SetCursorPos(5, 5);
  PumpFor(150);
  RedrawWindow(s->VertBar->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_EQ(Screen({cx, r.top + a / 2}), Cut(strip->Bitmap.get(), 23, 9)) << "first arrow";
  EXPECT_EQ(Screen({cx, r.bottom - a / 2 - 1}), Cut(strip->Bitmap.get(), 23, 13)) << "second arrow";
  EXPECT_EQ(Screen({cx, r.bottom - a - 4}), Cut(track->Bitmap.get(), 4, 1)) << "track";
  EXPECT_EQ(Screen({cx, r.top + info.xyThumbTop + 1}), Cut(thumb->Bitmap.get(), 3, 1)) << "thumb";
}

TEST_F(ScrollSkinsTest, ThePanelHidesShowsMovesAndGoesWithItsList) {
  LoadSkin();
  NewForm();
  ui::TListBox* list = List(20, 20, 200);
  ShowSkinned();
  skin::TSkinScrollbar* s = ScrollSkinOf(list);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->VertBar && s->VertBar->Shown);
  const HWND panel = s->VertBar->Window();
  list->SetVisible(false);
  PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(panel)) << "hidden with the list";
  EXPECT_FALSE(s->VertBar->Shown);
  list->SetVisible(true);
  PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(panel)) << "shown again";
  list->SetBounds(200, 40, 180, 220);
  PumpFor(100);
  RECT at{};
  GetWindowRect(panel, &at);
  const SCROLLBARINFO info = Bar(list->Handle());
  EXPECT_TRUE(EqualRect(&at, &info.rcScrollBar)) << "moved with the list";
  delete list;
  PumpFor(100);
  EXPECT_FALSE(IsWindow(panel)) << "gone with the list";
}

TEST_F(ScrollSkinsTest, ABarThatComesLaterGetsItsPanelAtTheNextPaint) {
  LoadSkin();
  NewForm();
  ui::TListBox* list = List(20, 20, 2);
  ShowSkinned();
  skin::TSkinScrollbar* s = ScrollSkinOf(list);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->VertBar);
  EXPECT_FALSE(s->VertBar->Shown);
  EXPECT_FALSE(IsWindowVisible(s->VertBar->Window()));
  for (int i = 0; i < 100; ++i) list->Add(L"更多 " + std::to_wstring(i));
  ASSERT_TRUE(GetWindowLongW(list->Handle(), GWL_STYLE) & WS_VSCROLL);
  RedrawWindow(list->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  PumpFor(150);
  EXPECT_TRUE(s->VertBar->Shown);
  EXPECT_TRUE(IsWindowVisible(s->VertBar->Window()));
}

// The same presses, wheel turns and keys on a list with and without the
// skin: the list's top line after each step.
TEST_F(ScrollSkinsTest, ScrollingEndsAtTheSamePlacesWithAndWithoutTheSkin) {
  auto run = [&](bool skinned) {
    LoadSkin();
    NewForm();
    ui::TListBox* list = List(20, 20, 300);
    if (skinned) {
      ShowSkinned();
      skin::TSkinScrollbar* s = ScrollSkinOf(list);
      EXPECT_TRUE(s && s->VertBar && s->VertBar->Shown);
    } else {
      form_->Show();
      SetForegroundWindow(form_->Handle());
      PumpFor(300);
    }
    std::vector<int> tops;
    const SCROLLBARINFO info = Bar(list->Handle());
    const RECT r = info.rcScrollBar;
    const int cx = (r.left + r.right) / 2, a = GetSystemMetrics(SM_CXHSCROLL);
    const POINT down{cx, r.bottom - a / 2 - 1}, up{cx, r.top + a / 2};
    for (int i = 0; i < 3; ++i) {
      Click(down);
      tops.push_back(list->TopIndex());
    }
    Click(POINT{cx, r.bottom - a - 3});  // the page after the thumb
    tops.push_back(list->TopIndex());
    Click(up);
    tops.push_back(list->TopIndex());
    Wheel(list->ClientToScreen(POINT{60, 60}), 3);
    tops.push_back(list->TopIndex());
    list->SetFocus();
    PumpFor(100);
    Key(VK_NEXT);
    Key(VK_NEXT);
    tops.push_back(list->TopIndex());
    Key(VK_END);
    tops.push_back(list->TopIndex());
    Key(VK_HOME);
    tops.push_back(list->TopIndex());
    Reset();
    return tops;
  };
  const std::vector<int> plain = run(false);
  const std::vector<int> skinned = run(true);
  EXPECT_EQ(skinned, plain);
  // And the input did scroll.
  ASSERT_FALSE(plain.empty());
  EXPECT_GT(plain[0], 0);
}

TEST_F(ScrollSkinsTest, RepaintsAndSkinSwitchesLeaveTheGdiObjectsLevel) {
  LoadSkin();
  NewForm();
  for (int i = 0; i < 3; ++i) List(10 + i * 140, 10, 100 + i);
  ShowSkinned();
  SwitchSkinOffAndOn();
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 200; ++i) RepaintAll();
  PumpFor(50);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after repaints";
  for (int i = 0; i < 10; ++i) SwitchSkinOffAndOn();
  PumpFor(100);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after switching the skin off and on";
}

}  // namespace

namespace {

// A list whose window was made again asks its form skin for a fresh skin:
// the old skin and its panel go, a new skin of the same family lies over
// the bar, and the list scrolls on as before.
TEST_F(ScrollSkinsTest, AScrollResetReplacesTheListsSkinWithAFreshOne) {
  LoadSkin();
  NewForm();
  ui::TListBox* list = List(20, 20, 200);
  ShowSkinned();
  skin::TSkinScrollbar* before = ScrollSkinOf(list);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->VertBar && before->VertBar->Shown);
  const HWND oldPanel = before->VertBar->Window();
  // Marks the old object so that a new one cannot be mistaken for it.
  before->DrawBorder = false;

  PostMessageW(form_->Handle(), skin::WM_SKINSCROLLRESET, reinterpret_cast<WPARAM>(list->Handle()), 0);
  PumpFor(250);
  EXPECT_FALSE(IsWindow(oldPanel)) << "the old skin's panel went with it";
  skin::TSkinScrollbar* after = ScrollSkinOf(list);
  ASSERT_NE(after, nullptr) << "a fresh skin of the same family";
  EXPECT_EQ(after->ClassName(), "TSkinScrollbar");
  EXPECT_TRUE(after->DrawBorder) << "a new object, set up afresh";
  ASSERT_TRUE(after->VertBar);
  EXPECT_TRUE(after->VertBar->Shown);
  EXPECT_TRUE(IsWindowVisible(after->VertBar->Window()));
  int skinsOfList = 0;
  for (skin::TSkinControl* s : FormSkin()->SkinControlList())
    if (s->Control == list) ++skinsOfList;
  EXPECT_EQ(skinsOfList, 1) << "only the fresh skin is listed";
  SendMessageW(list->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  PumpFor(100);
  EXPECT_GT(GetScrollPos(list->Handle(), SB_VERT), 0) << "the list still scrolls";
}

}  // namespace
