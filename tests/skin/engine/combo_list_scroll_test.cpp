// The drop-down list of a combo box on a skinned form: its scroll bar is
// painted from the skin's pictures, and a drag of its thumb with the real
// mouse sends a thumb-track notice only when the position changes, then the
// thumb position and, posted after the drag, the end of scrolling; a combo
// box freed in the middle of a drag ends the drag cleanly.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/combo_list_scroll.h"
#include "skin/engine/controls/field_skins.h"
#include "skin/engine/scroll_bar_skin_file.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/message_pump.h"
#include "ui/controls/std_ctrls.h"

namespace {

using skin::TSkinManage;
using skin_test::Screen;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// What the list heard of one WM_VSCROLL, and whether the skin's drag was
// still running then.
struct THeard {
  int Code;
  int Pos;
  bool DuringDrag;
};

struct TListSpy {
  WNDPROC Previous = nullptr;
  std::vector<THeard> Heard;
  skin::TComboxScrollBar* Skin = nullptr;
  std::function<void()> OnFirstTrack;
};
TListSpy* gSpy = nullptr;

LRESULT CALLBACK SpyProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  TListSpy* spy = gSpy;
  const WNDPROC previous = spy->Previous;
  if (msg == WM_VSCROLL) {
    spy->Heard.push_back({LOWORD(wParam), HIWORD(wParam), spy->Skin && spy->Skin->Tracking});
    if (LOWORD(wParam) == SB_THUMBTRACK && spy->OnFirstTrack) {
      auto act = std::move(spy->OnFirstTrack);
      spy->OnFirstTrack = nullptr;
      act();
      if (!IsWindow(w)) return 0;
    }
  }
  return CallWindowProcW(previous, w, msg, wParam, lParam);
}

class ComboListScrollTest : public skin_test::TSkinnedFormTest {
 protected:
  void TearDown() override {
    if (list_ && IsWindow(list_) && spy_.Previous)
      SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spy_.Previous));
    gSpy = nullptr;
    TSkinnedFormTest::TearDown();
  }
  void ShowSkinnedCombo() {
    LoadSkinFile("scrolls.skn", skin_test::ScrollSkin());
    if (HasFatalFailure()) return;
    NewForm(60, 60, 420, 340, L"号码组");
    combo_ = new ui::TComboBox(form_.get());
    combo_->SetParent(form_.get());
    combo_->SetStyle(ui::TComboBoxStyle::csDropDownList);
    combo_->SetBounds(30, 30, 200, 24);
    for (int i = 0; i < 60; ++i) combo_->Add(L"分组 " + std::to_wstring(i + 1));
    ShowSkinned(150);
    if (HasFatalFailure()) return;
    skin::TSkinForm* formSkin = FormSkin();
    skin::TSkinComBox* comboSkin = nullptr;
    for (skin::TSkinControl* s : formSkin->SkinControlList())
      if (s->Control == combo_) comboSkin = base::As<skin::TSkinComBox>(s);
    ASSERT_NE(comboSkin, nullptr);
    list_ = comboSkin->ListWindow;
    ASSERT_NE(list_, nullptr);
    listSkin_ = base::As<skin::TComboxScrollBar>(comboSkin->ListScrollbar);
    ASSERT_NE(listSkin_, nullptr) << "the drop-down list gets its scroll-bar skin";
    EXPECT_EQ(formSkin->FindSkinControl(list_), listSkin_);
  }
  void DropDown() {
    SendMessageW(combo_->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    PumpFor(250);
  }
  void Spy() {
    spy_.Skin = listSkin_;
    gSpy = &spy_;
    spy_.Previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProc)));
  }
  SCROLLBARINFO Bar() const {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(list_, OBJID_VSCROLL, &info);
    return info;
  }
  // A real drag: press at `from`, move by each step in turn, release. The
  // whole gesture is queued at once, as a hand would make it while the drag
  // runs its own message loop.
  static void Drag(POINT from, const std::vector<int>& steps) {
    SetCursorPos(from.x, from.y);
    PumpFor(80);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    auto at = [&](DWORD flags, int x, int y) {
      INPUT in{};
      in.type = INPUT_MOUSE;
      in.mi.dx = MulDiv(x, 65535, sw - 1);
      in.mi.dy = MulDiv(y, 65535, sh - 1);
      in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
      return in;
    };
    std::vector<INPUT> gesture{at(MOUSEEVENTF_LEFTDOWN, from.x, from.y)};
    int y = from.y;
    for (int step : steps) {
      y += step;
      gesture.push_back(at(0, from.x, y));
    }
    gesture.push_back(at(MOUSEEVENTF_LEFTUP, from.x, y));
    SendInput(static_cast<UINT>(gesture.size()), gesture.data(), sizeof(INPUT));
    PumpFor(400);
  }

  ui::TComboBox* combo_ = nullptr;
  HWND list_ = nullptr;
  skin::TComboxScrollBar* listSkin_ = nullptr;
  TListSpy spy_;
};

TEST_F(ComboListScrollTest, TheDroppedListsBarIsPaintedFromTheSkin) {
  ShowSkinnedCombo();
  DropDown();
  ASSERT_TRUE(IsWindowVisible(list_));
  const SCROLLBARINFO info = Bar();
  ASSERT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "60 entries need a bar";
  RedrawWindow(list_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(100);
  const RECT& r = info.rcScrollBar;
  const int cx = (r.left + r.right) / 2, a = GetSystemMetrics(SM_CXHSCROLL);
  struct TCase {
    const char* part;
    POINT at;
    COLORREF expected;
  };
  const TCase cases[] = {
      {"up arrow (strip frame 9)", {cx, r.top + a / 2}, static_cast<COLORREF>(skin_test::ScrollFrameColour(0, 9))},
      {"down arrow (strip frame 13)", {cx, r.bottom - a / 2 - 1}, static_cast<COLORREF>(skin_test::ScrollFrameColour(0, 13))},
      {"track (frame 1)", {cx, r.bottom - a - 3}, static_cast<COLORREF>(skin_test::ScrollFrameColour(1, 1))},
      {"thumb (frame 1)", {cx, r.top + (info.xyThumbTop + info.xyThumbBottom) / 2}, static_cast<COLORREF>(skin_test::ScrollFrameColour(3, 1))},
  };
  for (const TCase& c : cases) EXPECT_EQ(Screen(c.at), c.expected) << c.part;
  SendMessageW(combo_->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  PumpFor(100);
}

TEST_F(ComboListScrollTest, DraggingTheThumbNotifiesOnlyChangesThenThePositionThenAPostedEnd) {
  ShowSkinnedCombo();
  DropDown();
  Spy();
  const SCROLLBARINFO info = Bar();
  const int start = GetScrollPos(list_, SB_VERT);
  const POINT thumb{(info.rcScrollBar.left + info.rcScrollBar.right) / 2,
                    info.rcScrollBar.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
  // A one-pixel nudge (too small for a new position), the same point again,
  // two long pulls down and a short way back.
  Drag(thumb, {1, 0, 25, 25, -6});
  const std::vector<THeard>& heard = spy_.Heard;
  ASSERT_GE(heard.size(), 3u);
  // Expected order: thumb-track notices while dragging, each a new
  // position; the thumb position at the release, still inside the drag;
  // then the end of scrolling, which arrives only after the drag is over.
  int last = start;
  std::size_t i = 0;
  for (; i < heard.size() && heard[i].Code == SB_THUMBTRACK; ++i) {
    EXPECT_NE(heard[i].Pos, last) << "notice " << i << " repeats a position";
    EXPECT_TRUE(heard[i].DuringDrag);
    last = heard[i].Pos;
  }
  // (The queue may merge moves that wait in it, so there may be fewer.)
  EXPECT_GE(i, 1u) << "the pulls moved the list";
  EXPECT_LE(i, 4u) << "at most one notice per move that changes the position";
  ASSERT_EQ(heard.size(), i + 2) << "thumb position and end of scrolling close the drag";
  EXPECT_EQ(heard[i].Code, SB_THUMBPOSITION);
  EXPECT_EQ(heard[i].Pos, last);
  EXPECT_TRUE(heard[i].DuringDrag) << "the thumb position is sent at the release";
  EXPECT_EQ(heard[i + 1].Code, SB_ENDSCROLL);
  EXPECT_FALSE(heard[i + 1].DuringDrag) << "the end of scrolling is posted";
  EXPECT_GT(last, start);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), last) << "the list stands where the drag left it";
  EXPECT_FALSE(listSkin_->Tracking);
  SendMessageW(combo_->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  PumpFor(100);
}

TEST_F(ComboListScrollTest, AComboBoxFreedDuringADragEndsTheDragCleanly) {
  ShowSkinnedCombo();
  DropDown();
  Spy();
  const SCROLLBARINFO info = Bar();
  const POINT thumb{(info.rcScrollBar.left + info.rcScrollBar.right) / 2,
                    info.rcScrollBar.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
  spy_.OnFirstTrack = [this] {
    delete combo_;
    combo_ = nullptr;
  };
  const HWND list = list_;
  Drag(thumb, {20, 20, 20});
  EXPECT_FALSE(IsWindow(list)) << "the list went with its combo box";
  list_ = nullptr;
  EXPECT_EQ(GetCapture(), nullptr) << "no window keeps the mouse";
  EXPECT_EQ(spy_.Heard.size(), 1u) << "nothing more is sent to the list once it is gone";
  // The form still works: the dead skins are swept and a repaint runs.
  skin::TSkinForm* formSkin = TSkinManage::Instance()->FindForm(form_->Handle());
  ASSERT_NE(formSkin, nullptr);
  formSkin->SweepControls();
  EXPECT_EQ(formSkin->FindSkinControl(list), nullptr);
  RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
}

}  // namespace
