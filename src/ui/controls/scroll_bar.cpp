/*
 * Wraps the system scroll-bar control. Range, page and position live in fields, and Apply copies
 * them to the window whenever they change or a window is created, so they survive RecreateWnd. The
 * parent reflects scroll codes back as CN_HSCROLL or CN_VSCROLL. Scroll turns each code into a new
 * position, offers it to OnScroll and hands it to SetPosition, which clamps it and runs OnChange
 * only on a real change.
 */
#include "ui/controls/scroll_bar.h"

#include <algorithm>

namespace ui {

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
}

void TScrollBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = L"SCROLLBAR";
  // Kind picks the orientation style when the window is created, so SetKind recreates the window.
  p.Style |= kind_ == TScrollBarKind::sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateHandleDone() { Apply(); }

int TScrollBar::LastPosition() const {
  // Example: Min 0, Max 100 and PageSize 10 give 91, so positions 91 to 100 make up the last whole
  // page. Min 0, Max 5 and PageSize 10 give max(0, -4), which is 0.
  if (pageSize_ <= 0) return max_;
  return std::max(min_, max_ - pageSize_ + 1);
}

void TScrollBar::Apply() {
  if (!HandleAllocated()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // SIF_DISABLENOSCROLL keeps the bar shown but disabled when the whole range fits in one page.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = min_;
  si.nMax = max_;
  si.nPage = static_cast<UINT>(pageSize_);
  si.nPos = position_;
  SendMessageW(Handle(), SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
}

void TScrollBar::SetKind(TScrollBarKind v) {
  if (v == kind_) return;
  kind_ = v;
  // Turned across: the long side becomes the other one.
  SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
}

void TScrollBar::SetPosition(int v) {
  // The value is clamped before the comparison, so a request past the end that lands on the
  // current position runs no OnChange.
  v = std::clamp(v, min_, LastPosition());
  const bool changed = v != position_;
  position_ = v;
  Apply();
  if (changed && OnChange) OnChange(this);
}

void TScrollBar::SetParams(int position, int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  // The page can be no larger than the range. With Min 0 and Max 9 it is cut to at most 10.
  pageSize_ = std::min(pageSize_, max_ - min_ + 1);
  const int before = position_;
  // The position is clamped after the page is refitted, so LastPosition sees the new page size.
  position_ = std::clamp(position, min_, LastPosition());
  Apply();
  if (position_ != before && OnChange) OnChange(this);
}

// SetMin pushes Max up and SetMax pulls Min down, so Min never exceeds Max. Both then go through
// SetParams, which refits the page and the position.
void TScrollBar::SetMin(int v) { SetParams(position_, v, std::max(v, max_)); }
void TScrollBar::SetMax(int v) { SetParams(position_, std::min(min_, v), v); }

void TScrollBar::SetPageSize(int v) {
  // The page is first clamped to the range size. SetParams then clamps the position against the
  // new LastPosition and reports any change.
  pageSize_ = std::clamp(v, 0, max_ - min_ + 1);
  SetParams(position_, min_, max_);
}

void TScrollBar::SetSmallChange(int v) { smallChange_ = std::max(1, v); }
void TScrollBar::SetLargeChange(int v) { largeChange_ = std::max(1, v); }

void TScrollBar::Scroll(int code) {
  int pos = position_;
  TScrollCode what = TScrollCode::scEndScroll;
  switch (code) {
    case SB_LINEUP: what = TScrollCode::scLineUp; pos -= smallChange_; break;
    case SB_LINEDOWN: what = TScrollCode::scLineDown; pos += smallChange_; break;
    case SB_PAGEUP: what = TScrollCode::scPageUp; pos -= largeChange_; break;
    case SB_PAGEDOWN: what = TScrollCode::scPageDown; pos += largeChange_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      what = code == SB_THUMBTRACK ? TScrollCode::scTrack : TScrollCode::scPosition;
      // The full 32-bit place of the thumb (the notice's word may be cut).
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      // If the query fails, pos keeps the current position.
      if (SendMessageW(Handle(), SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si))) pos = si.nTrackPos;
      break;
    }
    case SB_TOP: what = TScrollCode::scTop; pos = min_; break;
    // Max is clamped below to LastPosition, so with a page set the thumb stops at the last whole
    // page.
    case SB_BOTTOM: what = TScrollCode::scBottom; pos = max_; break;
    case SB_ENDSCROLL: break;
    // An unknown code returns without running OnScroll or touching the position.
    default: return;
  }
  pos = std::clamp(pos, min_, LastPosition());
  // OnScroll gets pos by reference and may change it. SetPosition clamps the result again.
  if (OnScroll) OnScroll(this, what, pos);
  SetPosition(pos);
}

void TScrollBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    // The low word carries the scroll code. Thumb positions are read separately, through
    // SIF_TRACKPOS.
    Scroll(LOWORD(m.WParam));
    m.Result = 0;
    return;
  }
  TWinControl::WndProc(m);
}

void TScrollBar::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Enumeration("Kind", {L"sbHorizontal", L"sbVertical"}, &TScrollBar::Kind, &TScrollBar::SetKind);
  list.Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin);
  list.Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax);
  list.Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize);
  list.Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition);
  list.Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange);
  list.Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange);
}

}  // namespace ui
