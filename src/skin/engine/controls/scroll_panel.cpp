/*
 * Implements the overlay panel: a child window of the target's parent, placed over the target's
 * scroll bar, drawing that bar from the skin's strip, track and thumb pictures and passing mouse
 * input on to the target. The panel's procedure finds its TWScrollbar through GWLP_USERDATA, which
 * the destructor clears before destroying the window. Geometry comes from ReadBar: either the
 * system's SCROLLBARINFO for a window bar, or one that ReadControlBar builds from a scroll-bar
 * control's scroll values. Paint keeps the drawn picture under a TPictureKey and draws again only
 * when the key changes. A press hands the mouse to the target, whose scroll loop runs inside
 * Press.
 */
#include "skin/engine/controls/scroll_panel.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "skin/engine/controls/plain_window_class.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/gdi/draw_routines.h"
#include "ui/control.h"
#include "ui/exception.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

constexpr wchar_t kPanelClass[] = L"SmsSkinScrollPanel";

void RegisterPanelClass() {
  // Registration is kept once it succeeds; after a failure the next panel tries again.
  static bool registered = false;
  if (!registered) registered = RegisterPlainWindowClass(kPanelClass);
}

}  // namespace

TWScrollbar::TWScrollbar(TSkinControl* owner, HWND target, int kind)
    : Vertical(kind == kVertWindowBar), ArrowSize(GetSystemMetrics(SM_CXHSCROLL)), Target(target), Owner(owner),
      Kind(kind) {
  // For a scroll-bar control the orientation comes from its Kind property, compared
  // case-insensitively; any value other than sbhorizontal, an empty one included, makes it
  // vertical. For window bars only kVertWindowBar is vertical.
  if (kind == kScrollBarControl && owner && owner->Control) {
    TargetControl = owner->Control;
    std::wstring barKind = skin::GetPropAsString(TargetControl, "Kind");
    for (wchar_t& c : barKind) c = static_cast<wchar_t>(std::towlower(c));
    Vertical = barKind != L"sbhorizontal";
  }
  RegisterPanelClass();
  // Created with zero size and hidden; UpdatePosition gives it the bar's place. Its parent is the
  // target's parent so that it can sit above the target among siblings.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kPanelClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                            GetParent(target), nullptr, GetModuleHandleW(nullptr), nullptr);
  // Without a window the object stays usable, but every panel operation returns early because each
  // one checks window_.
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // USERDATA is set before the procedure is swapped in, so the first message PanelProc receives
  // can already find this object.
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWScrollbar::PanelProc));
  UpdatePosition();
}

TWScrollbar::~TWScrollbar() {
  *alive_ = false;
  if (hintWindow_ && IsWindow(hintWindow_)) DestroyWindow(hintWindow_);
  hintWindow_ = nullptr;
  if (window_ && IsWindow(window_)) {
    // USERDATA is cleared first, so messages sent during destruction get default handling instead
    // of reaching this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
}

bool TWScrollbar::ReadControlBar(SCROLLBARINFO& info) const {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  // When GetScrollInfo fails, ReadBar fails too, and the panel is then hidden or left unpainted.
  if (!GetScrollInfo(Target, SB_CTL, &si)) return false;
  RECT r{};
  // Screen coordinates, the same frame GetScrollBarInfo uses for a window bar, so UpdatePosition
  // can treat both kinds alike.
  GetWindowRect(Target, &r);
  info.rcScrollBar = r;
  const int length = Vertical ? ui::RectHeight(r) : ui::RectWidth(r);
  const TThumbSpan thumb = ControlBarThumb(
      length, ArrowSize, TScrollValues{si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos});
  info.xyThumbTop = thumb.Start;
  info.xyThumbBottom = thumb.End;
  info.dxyLineButton = ArrowSize;
  // Only the whole-bar state is set; a disabled control reads as unavailable, which Paint draws as
  // disabled.
  if (!IsWindowEnabled(Target)) info.rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  return true;
}

LPARAM TWScrollbar::ForwardedPoint(LPARAM lParam) const {
  // The panel lies exactly on a scroll-bar control, so its client points
  // are the control's; a window's bar lies in its non-client area, where
  // the system takes screen points.
  if (Kind == kScrollBarControl) return lParam;
  // The casts through short keep negative coordinates. For example, a panel whose bar starts at
  // screen (300,200) forwards a click at client (5,40) as (305,240), the screen point a non-client
  // press takes.
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return MAKELPARAM(p.x + MouseOffset.x, p.y + MouseOffset.y);
}

bool TWScrollbar::ReadBar(SCROLLBARINFO& info) const {
  info = SCROLLBARINFO{};
  info.cbSize = sizeof info;
  // Every read starts from a zeroed structure, so a failed read leaves no earlier values behind.
  if (Kind == kScrollBarControl) return Target && IsWindow(Target) && ReadControlBar(info);
  return Target && IsWindow(Target) &&
         GetScrollBarInfo(Target, Vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info) != FALSE;
}

void TWScrollbar::UpdatePosition() {
  if (!window_ || !IsWindow(window_)) return;
  SCROLLBARINFO info{};
  if (!ReadBar(info)) return;
  // Hidden when the target lacks WS_VISIBLE, the system marks the bar invisible, or the bar has no
  // area; for example, a window whose WS_VSCROLL is cleared has its vertical panel hidden.
  if (!(GetWindowLongW(Target, GWL_STYLE) & WS_VISIBLE) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) ||
      ui::RectWidth(info.rcScrollBar) <= 0 || ui::RectHeight(info.rcScrollBar) <= 0) {
    HidePanel();
    return;
  }
  RECT bar = info.rcScrollBar;
  // MouseOffset turns panel client points back into screen points for forwarded non-client
  // presses.
  MouseOffset = POINT{bar.left, bar.top};
  TrackLength = Vertical ? ui::RectHeight(bar) : ui::RectWidth(bar);
  BarRect = bar;
  // BarRect is the bar in the target's client coordinates; it can be negative for a non-client
  // bar, and FillCorner adds the client-to-window offset back.
  MapWindowPoints(nullptr, Target, reinterpret_cast<POINT*>(&BarRect), 2);
  POINT at{bar.left, bar.top};
  ScreenToClient(GetParent(window_), &at);
  // The panel goes just above the target among its siblings: placed after the window before the
  // target, or at the top when the target comes first. When that window is the panel itself, the
  // one before the panel is used instead.
  HWND before = GetWindow(Target, GW_HWNDPREV);
  if (before == window_) before = GetWindow(window_, GW_HWNDPREV);
  SetWindowPos(window_, before ? before : HWND_TOP, at.x, at.y, ui::RectWidth(bar), ui::RectHeight(bar),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  MoveWindow(window_, at.x, at.y, ui::RectWidth(bar), ui::RectHeight(bar), TRUE);
  Shown = true;
}

void TWScrollbar::HidePanel() {
  if (window_ && IsWindow(window_)) ShowWindow(window_, SW_HIDE);
  Shown = false;
}

void TWScrollbar::Repaint() {
  // A hidden panel is never painted; UpdateWindow paints at once rather than waiting for the
  // message queue.
  if (window_ && Shown) {
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
  }
}

void TWScrollbar::UpdateHint() {
  if (!window_) return;
  // The tooltip is made on the first call that has a hint to show, owned by the panel and
  // subclassing it, so it sees the panel's mouse messages by itself. Later calls update the text
  // and switch the tooltip on or off; when the hint empties, the tooltip stays but is deactivated.
  if (!hintWindow_ && ShowHint && !Hint.empty()) {
    hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!hintWindow_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = Hint.data();
    SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  if (!hintWindow_) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = Hint.data();
  SendMessageW(hintWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(hintWindow_, TTM_ACTIVATE, ShowHint && !Hint.empty(), 0);
}

int TWScrollbar::HitTest(POINT p) const {
  // Tests the coordinate along the bar against the arrows and against the thumb kept in ThumbStart
  // and ThumbEnd, which Press and Paint refresh.
  return ScrollHitTest(Vertical ? p.y : p.x, ArrowSize, TThumbSpan{ThumbStart, ThumbEnd}, TrackLength);
}

LRESULT CALLBACK TWScrollbar::PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive after the destructor cleared USERDATA get default handling.
  if (!self) return DefWindowProcW(window, msg, wParam, lParam);
  return self->Handle(msg, wParam, lParam);
}

void TWScrollbar::Press(LPARAM lParam) {
  // DownCursor and DownThumbStart mark where a drag began; Paint places a dragged thumb from them.
  GetCursorPos(&DownCursor);
  SCROLLBARINFO info{};
  if (ReadBar(info)) {
    ThumbStart = info.xyThumbTop;
    ThumbEnd = info.xyThumbBottom;
  }
  if (Kind == kScrollBarControl && TargetControl) {
    // At the press the control's own values count, without the least
    // thumb length.
    const TScrollValues v{static_cast<int>(skin::GetOrdPropByName(TargetControl, "Min")),
                          static_cast<int>(skin::GetOrdPropByName(TargetControl, "Max")),
                          static_cast<int>(skin::GetOrdPropByName(TargetControl, "PageSize")),
                          static_cast<int>(skin::GetOrdPropByName(TargetControl, "Position"))};
    // This span replaces the one ReadBar produced.
    const TThumbSpan t = ControlBarThumb(TrackLength, ArrowSize, v, false);
    ThumbStart = t.Start;
    ThumbEnd = t.End;
  }
  DownThumbStart = ThumbStart;
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  HotPart = HitTest(p);
  const LPARAM forwarded = ForwardedPoint(lParam);
  Tracking = true;
  Repaint();
  // Capture is released before forwarding, so the target's scroll loop can take the mouse itself.
  ReleaseCapture();
  // The system's scrolling loop runs inside this call, until the release.
  const std::shared_ptr<bool> alive = alive_;
  if (Kind == kScrollBarControl)
    SendMessageW(Target, WM_LBUTTONDOWN, MK_LBUTTON, forwarded);
  else
    SendMessageW(Target, WM_NCLBUTTONDOWN, Vertical ? HTVSCROLL : HTHSCROLL, forwarded);
  // The panel was destroyed during the loop, so no member may be touched.
  if (!*alive) return;
  Tracking = false;
  ReleaseCapture();
  Repaint();
}

LRESULT TWScrollbar::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int part = HitTest(p);
      // Repaints only when the part under the cursor changes, so motion within one part draws
      // nothing.
      if (part != HotPart) {
        HotPart = part;
        Repaint();
      }
      // TrackMouseEvent is requested once and again only after WM_MOUSELEAVE has cleared the flag.
      if (!trackingLeave_) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, window_, 0};
        trackingLeave_ = TrackMouseEvent(&t) != FALSE;
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      // While a press is tracked, leaving the panel keeps the pressed part lit.
      if (!Tracking) {
        HotPart = kPartNone;
        Repaint();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(lParam);
      return 0;
    case WM_LBUTTONUP: {
      Tracking = false;
      ReleaseCapture();
      // The release is posted with its point converted as for the press; a window bar gets it as a
      // non-client release on the same bar.
      if (Kind == kScrollBarControl) {
        PostMessageW(Target, WM_LBUTTONUP, MK_LBUTTON, ForwardedPoint(lParam));
        Repaint();
      } else {
        PostMessageW(Target, WM_NCLBUTTONUP, Vertical ? HTVSCROLL : HTHSCROLL, ForwardedPoint(lParam));
      }
      return 0;
    }
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is handled; Paint covers the whole client area.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = BeginPaint(window_, &ps);
      // A painting failure is logged and EndPaint still runs, so the update region is validated
      // and no new WM_PAINT follows for it.
      try {
        Paint(dc);
      } catch (const std::exception& e) {
        LogControlFailure(L"TWScrollbar: " + ui::ExceptionMessage(e));
      }
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // The wheel belongs to the scrolled control.
      return SendMessageW(Target, msg, wParam, lParam);
    default:
      return DefWindowProcW(window_, msg, wParam, lParam);
  }
}

void TWScrollbar::Paint(HDC dc) {
  TSkinData* data = Owner ? Owner->SkinData : nullptr;
  const TDataSkinObject* strip = data ? data->Element(TElementSlot::Scrollbar) : nullptr;
  // Without the skin's scrollbar strip nothing is drawn and OnPainted is not called.
  if (!strip || !strip->Bitmap) return;
  SCROLLBARINFO info{};
  if (!ReadBar(info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
  RECT panel{};
  GetClientRect(window_, &panel);
  const RECT bar = info.rcScrollBar;
  // A bar more than a pixel larger than the panel means the panel has not yet been moved onto it,
  // so nothing is drawn this time.
  if (ui::RectWidth(bar) > ui::RectWidth(panel) + 1 || ui::RectHeight(bar) > ui::RectHeight(panel) + 1) return;
  const bool disabled = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0 || !IsWindowEnabled(Target);
  TrackLength = Vertical ? ui::RectHeight(bar) : ui::RectWidth(bar);
  BITMAP bm{};
  GetObjectW(strip->Bitmap.get(), sizeof bm, &bm);
  int across = bm.bmHeight;
  // The strip's height is the thickness unless it differs from the arrow size by more than 2; for
  // example, a 17-pixel strip with 16-pixel arrows keeps 17, while a 24-pixel strip falls back to
  // 16.
  if (std::abs(across - ArrowSize) > 2) across = ArrowSize;
  const int length = TrackLength;
  // Drawn lying down (length by thickness) for both axes; a vertical bar's
  // parts come from its own frames and the picture is stretched upright.
  const int workW = Vertical ? across : length, workH = Vertical ? length : across;
  // The thumb: the system's, or the cursor's while it is dragged.
  ThumbStart = info.xyThumbTop;
  ThumbEnd = info.xyThumbBottom;
  // While a window bar's thumb is dragged, the drawn thumb follows the cursor from DownThumbStart
  // by the distance moved, keeping its length; a scroll-bar control's thumb stays where the system
  // reports it.
  if (Tracking && HotPart == kPartThumb && Kind != kScrollBarControl) {
    POINT cursor{};
    GetCursorPos(&cursor);
    const int moved = Vertical ? cursor.y - DownCursor.y : cursor.x - DownCursor.x;
    const int thumb = ThumbEnd - ThumbStart;
    ThumbStart = DraggedThumbStart(DownThumbStart, moved, ArrowSize, TrackLength, thumb);
    ThumbEnd = ThumbStart + thumb;
  }
  // Either may be null; DrawPicture then skips that part.
  const TDataSkinObject* track = data->Element(Vertical ? TElementSlot::VertScroll : TElementSlot::HorzScroll);
  const TDataSkinObject* thumb =
      data->Element(Vertical ? TElementSlot::VertScrollThumb : TElementSlot::HorzScrollThumb);
  TPictureKey key;
  key.Width = workW;
  key.Height = workH;
  key.Arrow = ArrowSize;
  key.ThumbStart = ThumbStart;
  key.ThumbEnd = ThumbEnd;
  key.HotPart = HotPart;
  key.Tracking = Tracking;
  key.Disabled = disabled;
  key.Face = static_cast<COLORREF>(data->Colours().ButtonFace);
  key.Strip = strip;
  key.Track = track;
  key.Thumb = thumb;
  key.StripBitmap = strip->Bitmap.get();
  key.TrackBitmap = track ? track->Bitmap.get() : nullptr;
  key.ThumbBitmap = thumb ? thumb->Bitmap.get() : nullptr;
  // Drawn again only when anything in the key differs, such as a thumb moved by one pixel or a new
  // hot part; otherwise the kept bitmap is copied.
  if (!picture_.Bitmap || !(picture_.Key == key)) {
    // The old picture is dropped first, so a failed draw keeps none and the next paint tries
    // again.
    picture_ = TPicture{};
    TOwnedBitmap drawn = DrawPicture(dc, key, across, length, bm.bmWidth);
    if (!drawn) return;
    picture_ = TPicture{key, std::move(drawn)};
  }
  {
    const ui::TMemoryDC w = BitmapDC(picture_.Bitmap.get(), dc);
    if (!w.Valid()) return;
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    // The work picture is stretched over the whole client area of the panel.
    StretchBlt(dc, 0, 0, ui::RectWidth(panel), ui::RectHeight(panel), w.Handle(), 0, 0, workW, workH, SRCCOPY);
    SetStretchBltMode(dc, old);
  }
  // Runs only after a picture reached the screen; every early return above skips it.
  if (OnPainted) OnPainted();
}

TOwnedBitmap TWScrollbar::DrawPicture(HDC dc, const TPictureKey& key, int across, int length, int stripWidth) const {
  const TDataSkinObject* strip = key.Strip;
  const TDataSkinObject* track = key.Track;
  const TDataSkinObject* thumb = key.Thumb;
  // A 24-bit picture of the key's size, filled with the owner's face colour first, so the face
  // shows wherever no part is drawn.
  TOwnedBitmap work = CreateDib24(key.Width, key.Height);
  if (!work) return work;
  const ui::TMemoryDC w = BitmapDC(work.get(), dc);
  if (!w.Valid()) return nullptr;
  const HDC wdc = w.Handle();
  Owner->FillFaceColor(wdc, RECT{0, 0, key.Width, key.Height});
  int arrow = ArrowSize;
  // Arrows shrink when the bar is too short for both; for example, a 20-pixel bar with 16-pixel
  // arrows gets two 10-pixel arrows and no room for the track.
  if (2 * arrow > length) arrow = length / 2;
  // The rectangle from a to b along the bar, at full thickness across it.
  auto along = [&](int a, int b) { return Vertical ? RECT{0, a, across, b} : RECT{a, 0, b, across}; };
  // The track between the arrows.
  if (track && track->Bitmap)
    DrawSkinElement(wdc, along(arrow, length - arrow), track->Bitmap.get(), false, track->Tile != 0,
                    track->Trans == 1, 4, key.Disabled ? 3 : 1, track->Margins());
  // The arrows.
  const int first = Vertical ? 9 : 1, second = Vertical ? 13 : 5;
  // An arrow's frame offset: 0 when it is not the hot part, 1 while pressed, 3 when only hovered.
  auto state = [&](int part) {
    if (key.HotPart != part) return 0;
    return key.Tracking ? 1 : 3;
  };
  DrawFrameKeyed(wdc, along(0, arrow), 23, first + state(kPartFirstArrow), strip->Bitmap.get());
  DrawFrameKeyed(wdc, along(length - arrow, length), 23, second + state(kPartSecondArrow), strip->Bitmap.get());
  // The thumb is drawn only when it has length and lies inside the bar.
  if (key.ThumbEnd > key.ThumbStart && key.ThumbStart >= 0 && key.ThumbEnd <= length) {
    const int thumbFrame = key.HotPart == kPartThumb ? (key.Tracking ? 2 : 3) : 1;
    if (thumb && thumb->Bitmap)
      DrawSkinElement(wdc, along(key.ThumbStart, key.ThumbEnd), thumb->Bitmap.get(), false, thumb->Tile != 0,
                      thumb->Trans == 1, std::max(thumb->Frame, 1), thumbFrame, thumb->Margins());
    const int grip = (Vertical ? 20 : 17) + (thumbFrame == 1 ? 0 : thumbFrame == 2 ? 1 : 2);
    // The grip is one twenty-third of the strip's width, centred on the thumb, and drawn only when
    // the thumb is more than 4 pixels longer; for example, a 391-pixel strip gives a 17-pixel
    // grip, drawn on thumbs of 22 pixels or more.
    const int gw = stripWidth / 23;
    if (key.ThumbEnd - key.ThumbStart > gw + 4) {
      const int mid = (key.ThumbStart + key.ThumbEnd) / 2;
      DrawFrameKeyed(wdc, along(mid - gw / 2, mid - gw / 2 + gw), 23, grip, strip->Bitmap.get());
    }
  }
  return work;
}

}  // namespace skin
