/*
 * Lays a panel's aligned children out in a content rectangle that is at least ContentMinSize and
 * is shifted by the scroll offset, and keeps the panel's own window scroll bars in step.
 * AlignControls decides which bars show, sizes the view and the content, clamps the offset, and
 * lets TPanel align the children inside the shifted rectangle. ScrollTo, the bars through
 * Scrolled, the wheel and ScrollInView change only the offset and then call Realign.
 */
#include "ui/controls/scroll_panel.h"

#include <algorithm>

namespace ui {

namespace {

// One line step in pixels, used by the bar arrows and three at a time for each wheel notch.
constexpr int kLine = 20;

bool HasBar(HWND window, DWORD style) { return (GetWindowLongW(window, GWL_STYLE) & style) != 0; }

}  // namespace

TScrollPanel::TScrollPanel(TComponent* owner) : TPanel(owner) {}

void TScrollPanel::AlignControls(RECT& r) {
  const SIZE least = ContentMinSize ? ContentMinSize() : SIZE{0, 0};
  int hBar = 0;
  if (HandleAllocated()) {
    HWND h = Handle();
    const int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
    const bool hadV = HasBar(h, WS_VSCROLL), hadH = HasBar(h, WS_HSCROLL);
    // fullW and fullH are the size with no bars, because bars already shown are added back, so the
    // choice below does not depend on the previous one.
    const int fullW = RectWidth(r) + (hadV ? barW : 0), fullH = RectHeight(r) + (hadH ? barH : 0);
    // A minimised window has no room at all: its bars are left as they are.
    if (fullW > 0 && fullH > 0) {
      bool needH = least.cx > fullW, needV = least.cy > fullH;
      // A bar in one direction takes room from the other. Example: content 300 high in a full
      // height of 310 needs no vertical bar on its own, but once a 17-pixel horizontal bar shows
      // only 293 remain, so a vertical bar is needed too.
      if (needH && !needV) needV = least.cy > fullH - barH;
      if (needV && !needH) needH = least.cx > fullW - barW;
      if (needH != hadH) ShowScrollBar(h, SB_HORZ, needH);
      if (needV != hadV) ShowScrollBar(h, SB_VERT, needV);
      if (needH != hadH || needV != hadV) {
        // Showing or hiding a bar changes the client area, so the rectangle passed in is stale and
        // is taken again.
        r = ClientRect();
        AdjustClientRect(r);
      }
    }
    // The bar is read from the style after any change, so hBar matches the bars now shown.
    if (HasBar(h, WS_HSCROLL)) hBar = barH;
  }
  viewW_ = std::max(0, static_cast<int>(RectWidth(r)));
  viewH_ = std::max(0, static_cast<int>(RectHeight(r)));
  // The content never shrinks below the view. When the panel is larger, the content fills it and
  // the offset's range is 0.
  contentW_ = std::max(viewW_, static_cast<int>(least.cx));
  contentH_ = std::max(viewH_, static_cast<int>(least.cy));
  scrollX_ = std::clamp(scrollX_, 0, contentW_ - viewW_);
  scrollY_ = std::clamp(scrollY_, 0, contentH_ - viewH_);
  // Example: contentH 500, viewH 300, scrollY 50 and a 17-pixel bar give 500 - 300 - 50 - 17 =
  // 133.
  contentBelow_ = contentH_ - viewH_ - scrollY_ - hBar;

  // The children are aligned in a rectangle moved up and left by the offset, so scrolling is a new
  // layout at negative positions.
  RECT content{r.left - scrollX_, r.top - scrollY_, r.left - scrollX_ + contentW_, r.top - scrollY_ + contentH_};
  TPanel::AlignControls(content);

  if (HandleAllocated()) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // The range is 0 to content - 1 with a page the size of the view, so the system's highest
    // position is content - view, which matches the clamp above.
    si.nMax = contentW_ - 1;
    si.nPage = static_cast<UINT>(viewW_);
    si.nPos = scrollX_;
    SetScrollInfo(Handle(), SB_HORZ, &si, TRUE);
    si.nMax = contentH_ - 1;
    si.nPage = static_cast<UINT>(viewH_);
    si.nPos = scrollY_;
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  }
  // Runs after every layout, whether or not the offset moved.
  if (OnScroll) OnScroll(this);
}

void TScrollPanel::ScrollTo(int x, int y) {
  // max(0, ...) keeps the upper bound from falling below the lower one while content and view are
  // both 0, before the first layout.
  x = std::clamp(x, 0, std::max(0, contentW_ - viewW_));
  y = std::clamp(y, 0, std::max(0, contentH_ - viewH_));
  // When nothing moves, there is no Realign and no repaint.
  if (x == scrollX_ && y == scrollY_) return;
  scrollX_ = x;
  scrollY_ = y;
  Realign();
  // The content's move leaves the part it uncovered to a later paint, and
  // until then the screen there holds pixels the move carried in (the
  // panel's own bars and border among them). A thumb drag sends its moves
  // faster than the queue comes round to painting, so the uncovered parts
  // are painted now, before the next move carries them further.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TScrollPanel::ScrollInView(const TControl& control) {
  if (!HandleAllocated()) return;
  POINT origin = control.ClientToScreen(POINT{0, 0});
  ::ScreenToClient(Handle(), &origin);
  RECT view = ClientRect();
  AdjustClientRect(view);
  auto shift = [](long low, long high, long viewLow, long viewHigh) {
    if (high > viewHigh) {
      const long by = high - viewHigh;
      // A control larger than the view lines up by its top or left edge. Otherwise it moves just
      // far enough to bring its far edge in. Example: with a view of 0 to 200 and a control at 150
      // to 250, by is 50 and 150 - 50 is not below 0, so the shift is 50.
      return low - by < viewLow ? low - viewLow : by;
    }
    return low < viewLow ? low - viewLow : 0L;
  };
  const long dx = shift(origin.x, origin.x + control.Width(), view.left, view.right);
  const long dy = shift(origin.y, origin.y + control.Height(), view.top, view.bottom);
  ScrollTo(scrollX_ + static_cast<int>(dx), scrollY_ + static_cast<int>(dy));
}

void TScrollPanel::Scrolled(int bar, int code) {
  const bool vertical = bar == SB_VERT;
  const int page = vertical ? viewH_ : viewW_;
  int pos = vertical ? scrollY_ : scrollX_;
  switch (code) {
    case SB_LINEUP: pos -= kLine; break;
    case SB_LINEDOWN: pos += kLine; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // ScrollTo clamps this to content minus view.
    case SB_BOTTOM: pos = vertical ? contentH_ : contentW_; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(Handle(), bar, &si);
      // nTrackPos gives the full position, where the message's word holds only 16 bits.
      pos = si.nTrackPos;
      break;
    }
    default: return;
  }
  if (vertical)
    ScrollTo(scrollX_, pos);
  else
    ScrollTo(pos, scrollY_);
}

void TScrollPanel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
      // Our own bars send no window; a child's bar goes to that child.
      if (m.LParam == 0) {
        Scrolled(m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(m.WParam));
        m.Result = 0;
        return;
      }
      break;
    case WM_MOUSEWHEEL:
      // With nothing to scroll vertically, the wheel goes on to the panel's default handling.
      if (contentH_ > viewH_) {
        // WHEEL_DELTA is 120 per notch, and the integer division drops partial deltas. A positive
        // delta scrolls up by 3 lines, which is 60 pixels per notch.
        const int notches = GET_WHEEL_DELTA_WPARAM(m.WParam) / WHEEL_DELTA;
        ScrollTo(scrollX_, scrollY_ - notches * 3 * kLine);
        m.Result = 0;
        return;
      }
      break;
    default:
      break;
  }
  TPanel::WndProc(m);
}

}  // namespace ui
