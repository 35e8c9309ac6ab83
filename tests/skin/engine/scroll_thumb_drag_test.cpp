// A drag of a window scroll bar's thumb through its skinned panel, by the
// real mouse: while the button is down (the system's scrolling loop runs)
// the painted thumb stands where the cursor took it, between the arrows;
// the control ends where the same drag leaves it without the skin; and a
// control freed in the middle of the drag ends the drag cleanly.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scroll_bar_fixture.h"
#include "skin/engine/controls/scroll_skins.h"
#include "ui/controls/std_ctrls.h"

namespace {

using scroll_fixture::Screen;
using scroll_fixture::THand;
using testing_window::PumpFor;

// One kind of control with a window scroll bar.
struct TDragCase {
  const char* name;
  bool vertical;
  std::function<ui::TWinControl*(ui::TForm*)> make;
  std::function<int(ui::TWinControl*)> position;
};

ui::TWinControl* MakeList(ui::TForm* form) {
  auto* list = new ui::TListBox(form);
  list->SetParent(form);
  list->SetBounds(20, 20, 180, 200);
  for (int i = 0; i < 40; ++i) list->Add(L"号码 " + std::to_wstring(13800000000LL + i));
  return list;
}

ui::TWinControl* MakeMemo(ui::TForm* form, ui::TScrollStyle bars) {
  auto* memo = new ui::TMemo(form);
  memo->ScrollBars = bars;
  memo->WordWrap = false;
  memo->SetParent(form);
  memo->SetBounds(20, 20, 220, 200);
  std::wstring text;
  for (int i = 0; i < 60; ++i)
    text += L"短信内容第 " + std::to_wstring(i + 1) + L" 行 " + std::wstring(static_cast<size_t>(i % 7) * 12, L'x') +
            L"\r\n";
  memo->SetText(text);
  return memo;
}

const TDragCase kCases[] = {
    {"list box", true, MakeList,
     [](ui::TWinControl* c) { return static_cast<ui::TListBox*>(c)->TopIndex(); }},
    {"memo, vertical bar", true, [](ui::TForm* f) { return MakeMemo(f, ui::TScrollStyle::ssVertical); },
     [](ui::TWinControl* c) { return static_cast<int>(SendMessageW(c->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0)); }},
    {"memo, horizontal bar", false, [](ui::TForm* f) { return MakeMemo(f, ui::TScrollStyle::ssBoth); },
     [](ui::TWinControl* c) { return GetScrollPos(c->Handle(), SB_HORZ); }},
};

// What the hand saw with the button down after one move.
struct TLook {
  int movement;        // along the bar since the press
  int expectedStart;   // where the painted thumb should start (bar pixels)
  COLORREF nearStart, nearEnd, oldPlace;
};

class ScrollThumbDragTest : public scroll_fixture::TScrollFormTest {
 protected:
  static SCROLLBARINFO Bar(HWND w, bool vertical) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(w, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info);
    return info;
  }
  skin::TWScrollbar* PanelOf(ui::TControl* c, bool vertical) const {
    auto* s = base::As<skin::TSkinScrollbar>(SkinOf(c));
    if (!s) return nullptr;
    return vertical ? s->VertBar.get() : s->HorzBar.get();
  }
};


TEST_F(ScrollThumbDragTest, ThePaintedThumbFollowsTheCursorAndTheControlEndsAsWithoutTheSkin) {
  for (const TDragCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto run = [&](bool skinned, std::vector<TLook>& looks) {
      NewForm();
      ui::TWinControl* control = c.make(form_.get());
      if (skinned) {
        LoadSkin();
        ShowSkinned();
        skin::TWScrollbar* panel = PanelOf(control, c.vertical);
        EXPECT_TRUE(panel && panel->Shown) << "a panel lies over the bar";
      } else {
        ShowPlain();
      }
      const SCROLLBARINFO info = Bar(control->Handle(), c.vertical);
      EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "the content needs the bar";
      const RECT r = info.rcScrollBar;
      const int a = GetSystemMetrics(SM_CXHSCROLL);
      const int length = c.vertical ? r.bottom - r.top : r.right - r.left;
      const int downStart = info.xyThumbTop, thumb = info.xyThumbBottom - info.xyThumbTop;
      EXPECT_GT(thumb, a + 6) << "room on the thumb beside its grip";
      // A point `along` pixels into the bar, across its middle.
      auto at = [&](int along) {
        return c.vertical ? POINT{(r.left + r.right) / 2, r.top + along} : POINT{r.left + along, (r.top + r.bottom) / 2};
      };
      const int grab = downStart + thumb / 2;
      // The moves along the bar: a little, more, on past the point where
      // the thumb meets the second arrow (it stops there; the cursor stays
      // near enough to the bar for the system to keep the drag), and back.
      const int pastEnd = length - a - thumb - downStart + 15;
      const std::vector<int> moves{12, 30, pastEnd - 42, -60};
      const bool finished = scroll_fixture::DragAlong(at, grab, moves, 350, [&](int moved) {
        // The thumb moves with the cursor and stays between the arrows.
        const int start = std::clamp(downStart + moved, a, length - a - thumb);
        looks.push_back({moved, start, Screen(at(start + 2)), Screen(at(start + thumb - 3)),
                         Screen(at(downStart + thumb / 2))});
      });
      EXPECT_TRUE(finished) << "the drag ended";
      EXPECT_EQ(GetCapture(), nullptr) << "no window keeps the mouse";
      const int position = c.position(control);
      Reset();
      return position;
    };
    std::vector<TLook> plainLooks, looks;
    const int plain = run(false, plainLooks);
    const int skinned = run(true, looks);
    EXPECT_GT(plain, 0) << "the drag scrolled the control";
    EXPECT_EQ(skinned, plain) << "the same drag, the same place";
    // The skinned run's looks, against the frames cut from the skin: the
    // thumb pressed (frame 2 of the thumb element) where the cursor took
    // it, and the track (frame 1) where it stood at the press once it has
    // moved off there.
    LoadSkin();
    const COLORREF pressedThumb = CutOf(c.vertical ? skin::TElementSlot::VertScrollThumb
                                                   : skin::TElementSlot::HorzScrollThumb, 3, 2);
    const COLORREF track = CutOf(c.vertical ? skin::TElementSlot::VertScroll : skin::TElementSlot::HorzScroll, 4, 1);
    ASSERT_EQ(looks.size(), 4u);
    for (const TLook& l : looks) {
      SCOPED_TRACE("moved " + std::to_string(l.movement) + ", thumb expected at " + std::to_string(l.expectedStart));
      EXPECT_EQ(l.nearStart, pressedThumb) << "the thumb's first pixels";
      EXPECT_EQ(l.nearEnd, pressedThumb) << "the thumb's last pixels";
    }
    // After the pull past the end the thumb is far from where it was.
    EXPECT_EQ(looks[2].oldPlace, track) << "the thumb left its place at the press";
    data_.reset();
  }
}

// The control freed while its thumb is dragged: the drag ends, nobody
// keeps the mouse, the panel goes with the control, and the form works on.
ui::TListBox* gDoomed = nullptr;

void CALLBACK FreeTheList(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  delete gDoomed;
  gDoomed = nullptr;
}

TEST_F(ScrollThumbDragTest, AControlFreedDuringTheDragEndsItCleanly) {
  LoadSkin();
  NewForm();
  auto* list = static_cast<ui::TListBox*>(MakeList(form_.get()));
  auto* other = static_cast<ui::TListBox*>(MakeList(form_.get()));
  other->SetBounds(240, 20, 180, 200);
  ShowSkinned();
  skin::TWScrollbar* panel = PanelOf(list, true);
  ASSERT_TRUE(panel && panel->Shown);
  const HWND panelWindow = panel->Window(), listWindow = list->Handle();
  // At the first thumb-track notice the list is freed, from the loop the
  // drag runs in (a timer, so the list's own procedure has returned).
  int tracks = 0;
  ui::TWndMethod previous = list->WindowProc;
  list->WindowProc = [&tracks, previous](ui::TMessage& m) {
    previous(m);
    if (m.Msg == WM_VSCROLL && LOWORD(m.WParam) == SB_THUMBTRACK && tracks++ == 0) SetTimer(nullptr, 0, 1, &FreeTheList);
  };
  gDoomed = list;
  const SCROLLBARINFO info = Bar(listWindow, true);
  const RECT r = info.rcScrollBar;
  const POINT grab{(r.left + r.right) / 2, r.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
  const bool finished = scroll_fixture::RunGesture([&](THand& hand) {
    hand.MoveTo(grab);
    THand::Wait();
    hand.Press(grab);
    THand::Wait();
    for (int step = 1; step <= 3; ++step) {
      hand.MoveTo(POINT{grab.x, grab.y + 20 * step});
      THand::Wait();
    }
    hand.Release(POINT{grab.x, grab.y + 60});
  });
  EXPECT_TRUE(finished) << "the drag ended";
  EXPECT_GE(tracks, 1) << "the thumb was being dragged";
  EXPECT_EQ(gDoomed, nullptr) << "the list was freed during the drag";
  EXPECT_FALSE(IsWindow(listWindow));
  EXPECT_FALSE(IsWindow(panelWindow)) << "the panel went with its list";
  EXPECT_EQ(GetCapture(), nullptr) << "no window keeps the mouse";
  // The form works on: the other list's panel takes a press on its arrow.
  const SCROLLBARINFO otherBar = Bar(other->Handle(), true);
  const int a = GetSystemMetrics(SM_CXHSCROLL);
  const POINT down{(otherBar.rcScrollBar.left + otherBar.rcScrollBar.right) / 2, otherBar.rcScrollBar.bottom - a / 2};
  scroll_fixture::RunGesture([&](THand& hand) {
    hand.MoveTo(down);
    THand::Wait();
    hand.Press(down);
    THand::Wait(50);
    hand.Release(down);
  });
  EXPECT_EQ(other->TopIndex(), 1) << "one line on from a press on the other list's arrow";
}

}  // namespace
