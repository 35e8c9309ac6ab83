/*
 * Wraps the system up-down control and the system track bar. Each keeps its range, position and
 * options in fields so that they outlive the window: CreateHandleDone pushes them into a new
 * window, and DestroyWnd first reads the live position back. The up-down can have a buddy window
 * in associate_, guarded by free notification; setting a buddy re-creates the window so that it
 * gets UDS_ALIGNRIGHT and sits beside the buddy. Scroll notices from the controls are turned into
 * OnClick for the up-down and OnChange for the track bar.
 */
#include "ui/controls/up_down.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

// --- Up-down ----------------------------------------------------------------

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 17, 25); }

// Detaching removes the free notification so that the buddy no longer notifies a destroyed
// control.
TCustomUpDown::~TCustomUpDown() { SetAssociate(nullptr); }

void TCustomUpDown::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = UPDOWN_CLASSW;
  p.Style |= UDS_SETBUDDYINT | UDS_ARROWKEYS;
  // With a buddy the control places itself at the buddy's right edge; Attach then reads back where
  // it went.
  if (associate_) p.Style |= UDS_ALIGNRIGHT;
  if (wrap_) p.Style |= UDS_WRAP;
  if (!thousands_) p.Style |= UDS_NOTHOUSANDS;
  if (orientation_ == TUDOrientation::udHorizontal) p.Style |= UDS_HORZ;
}

void TCustomUpDown::CreateHandleDone() {
  HWND h = Handle();
  // The range and the step go in first and then the buddy, so that the position set last falls in
  // the range and, with UDS_SETBUDDYINT, shows in the buddy's text.
  SendMessageW(h, UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  // One acceleration entry, starting at 0 seconds, so every step moves by increment_.
  UDACCEL accel{0, static_cast<UINT>(increment_)};
  SendMessageW(h, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  Attach();
  SendMessageW(h, UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
}

void TCustomUpDown::DestroyWnd() {
  // The arrows may have moved the position, so it is read back while the window still exists.
  position_ = static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0));
  TWinControl::DestroyWnd();
}

void TCustomUpDown::Attach() {
  if (!HandleAllocated()) return;
  // A zero buddy handle detaches the control.
  SendMessageW(Handle(), UDM_SETBUDDY, associate_ ? reinterpret_cast<WPARAM>(associate_->Handle()) : 0, 0);
  if (associate_) {
    // The buddy moved us next to it; take over the bounds it gave us.
    RECT r;
    GetWindowRect(Handle(), &r);
    // The window rectangle is in screen coordinates; mapping it as two points gives the parent's
    // client coordinates.
    MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
    UpdateBoundsFromWindow(r);
  }
}

void TCustomUpDown::SetMin(int v) {
  min_ = v;
  // min_ may exceed max_, since SetPosition clamps against whichever bound is smaller.
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
}
void TCustomUpDown::SetMax(int v) {
  max_ = v;
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
}

int TCustomUpDown::Position() {
  if (HandleAllocated()) {
    // The error flag speaks of the buddy's text: with no edit beside the
    // arrows it is always raised, yet the value is the arrows' own position.
    BOOL failed = FALSE;
    const int pos = static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    // Otherwise the cached value from the last good read is kept.
    if (!failed || !associate_) position_ = pos;
  }
  return position_;
}

void TCustomUpDown::SetPosition(int v) {
  // Example: min 10, max 0, v 15 clamps into [0, 10] to give 10. No event runs here.
  position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
}

void TCustomUpDown::SetIncrement(int v) {
  // Steps below 1 become 1.
  increment_ = std::max(1, v);
  if (HandleAllocated()) {
    UDACCEL accel{0, static_cast<UINT>(increment_)};
    SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  }
}
void TCustomUpDown::SetWrap(bool v) {
  wrap_ = v;
  RecreateWnd();
}
void TCustomUpDown::SetThousands(bool v) {
  thousands_ = v;
  RecreateWnd();
}
void TCustomUpDown::SetOrientation(TUDOrientation v) {
  orientation_ = v;
  RecreateWnd();
}

void TCustomUpDown::SetAssociate(TWinControl* control) {
  if (control == associate_) return;
  if (associate_) associate_->RemoveFreeNotification(this);
  associate_ = control;
  if (associate_) associate_->FreeNotification(this);
  if (!HandleAllocated()) return;
  // Setting a buddy needs a new window for the align-right style. Clearing it only tells the
  // control, and is skipped while this control is being destroyed.
  if (associate_) RecreateWnd();
  else if (!IsDestroying()) SendMessageW(Handle(), UDM_SETBUDDY, 0, 0);
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // Only the pointer is cleared, since the buddy window is going away.
  if (operation == TOperation::opRemove && component == associate_) associate_ = nullptr;
}

void TCustomUpDown::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
    // This notice comes before the position moves, so OnChanging sees the old Position().
    if (hdr->code == static_cast<UINT>(UDN_DELTAPOS)) {
      if (OnChanging) OnChanging(this);
      return;
    }
  }
  if (m.Msg == CN_VSCROLL || m.Msg == CN_HSCROLL) {
    // Only the end of a step counts. The direction comes from comparing with the cached position,
    // so an unchanged position (e.g. at the top without wrap) counts as btNext.
    if (LOWORD(m.WParam) == SB_THUMBPOSITION) {
      const int before = position_;
      const int now = Position();
      if (OnClick) OnClick(this, now >= before ? TUDBtnType::btNext : TUDBtnType::btPrev);
    }
    return;
  }
  TWinControl::WndProc(m);
}

void TCustomUpDown::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Integer("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin);
  list.Integer("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax);
  // Position() updates the cache, so the getter casts away const.
  list.Integer<TCustomUpDown>("Position", [](const TCustomUpDown& u) { return const_cast<TCustomUpDown&>(u).Position(); },
                              [](TCustomUpDown& u, std::int64_t v) { u.SetPosition(static_cast<int>(v)); });
  list.Integer("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement);
  list.Boolean("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap);
  list.Enumeration("Orientation", {L"udHorizontal", L"udVertical"}, &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation);
  list.Object<TCustomUpDown>("Associate", [](const TCustomUpDown& u) {
    return TObjectRef{static_cast<TComponent*>(u.Associate()), nullptr};
  });
}

// --- Track bar --------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

void TTrackBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = TRACKBAR_CLASSW;
  // TBS_AUTOTICKS draws ticks at the frequency sent in ApplyRange.
  p.Style |= TBS_AUTOTICKS | (orientation_ == TTrackBarOrientation::trVertical ? TBS_VERT : TBS_HORZ);
}

void TTrackBar::CreateHandleDone() {
  // The range goes in before the position, so the position is not clamped to the control's default
  // range.
  ApplyRange();
  SendMessageW(Handle(), TBM_SETPOS, TRUE, position_);
}

void TTrackBar::DestroyWnd() {
  position_ = static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
  TWinControl::DestroyWnd();
}

void TTrackBar::ApplyRange() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  // The minimum is set without a redraw, and the maximum set right after redraws once.
  SendMessageW(h, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(h, TBM_SETRANGEMAX, TRUE, max_);
  SendMessageW(h, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
  SendMessageW(h, TBM_SETPAGESIZE, 0, pageSize_);
}

void TTrackBar::SetMin(int v) {
  min_ = v;
  // The range is kept non-empty. Example: SetMin(20) with max 10 moves max to 20.
  if (max_ < min_) max_ = min_;
  ApplyRange();
  // Clamps the position into the new range; OnChange runs if it moved.
  SetPosition(position_);
}
void TTrackBar::SetMax(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  ApplyRange();
  SetPosition(position_);
}
void TTrackBar::SetFrequency(int v) {
  frequency_ = std::max(1, v);
  ApplyRange();
}
void TTrackBar::SetPageSize(int v) {
  pageSize_ = std::max(1, v);
  ApplyRange();
}
void TTrackBar::SetOrientation(TTrackBarOrientation v) {
  orientation_ = v;
  RecreateWnd();
}

int TTrackBar::Position() {
  if (HandleAllocated()) position_ = static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
  return position_;
}

void TTrackBar::SetPosition(int v) {
  v = std::clamp(v, min_, max_);
  // Compared with the live position, so OnChange runs only when the thumb actually moves.
  const bool changed = v != Position();
  position_ = v;
  if (HandleAllocated()) SendMessageW(Handle(), TBM_SETPOS, TRUE, v);
  if (changed && OnChange) OnChange(this);
}

void TTrackBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    const int before = position_;
    // Position() refreshes position_ from the control, so the comparison is against the value
    // before the scroll.
    if (Position() != before && OnChange) OnChange(this);
    return;
  }
  TWinControl::WndProc(m);
}

void TTrackBar::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin);
  list.Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax);
  // Position() is not const, so the getter casts away const to refresh the cached value.
  list.Integer<TTrackBar>("Position", [](const TTrackBar& t) { return const_cast<TTrackBar&>(t).Position(); },
                          [](TTrackBar& t, std::int64_t v) { t.SetPosition(static_cast<int>(v)); });
  list.Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency);
  list.Enumeration("Orientation", {L"trHorizontal", L"trVertical"}, &TTrackBar::Orientation, &TTrackBar::SetOrientation);
}

}  // namespace ui
