/*
 * Skins the vertical scroll bar of a combo box's drop-down list. Non-client painting lets the list
 * draw its frame, then draws the skin's bar over it in window coordinates, and every scroll
 * message redraws it. A press on the thumb runs TrackListThumb, a local message loop that holds
 * the mouse until release and turns cursor movement into WM_VSCROLL notices produced by
 * TListThumbDrag. The shared live_ flag lets that loop notice when this object is destroyed while
 * a notice is handled.
 */
#include "skin/engine/controls/combo_list_scroll.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "skin/draw/scroll_geometry.h"
#include "skin/engine/controls/control_families.h"
#include "skin/gdi/draw_routines.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

constexpr UINT kListScrolled = 0x1AE;

// Fails for a missing or dead window, an invisible bar or one with no height, so callers then draw
// or track nothing.
bool ReadVerticalBar(HWND list, SCROLLBARINFO& info) {
  info = SCROLLBARINFO{};
  info.cbSize = sizeof info;
  return list && IsWindow(list) && GetScrollBarInfo(list, OBJID_VSCROLL, &info) &&
         !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) && ui::RectHeight(info.rcScrollBar) > 0;
}

}  // namespace

// The drag loop holds its own copy of live_, so it can still read this false after the object is
// gone.
TComboxScrollBar::~TComboxScrollBar() { *live_ = false; }

void TComboxScrollBar::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm, ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  // Used as the length of each arrow; the track is the bar minus two of these.
  ArrowSize = GetSystemMetrics(SM_CXHSCROLL);
  Vertical = true;
}

bool TComboxScrollBar::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_NCPAINT:
      // The list's frame first (its own bar is painted over at once).
      CallPrevious(m);
      PaintWindow(nullptr);
      return false;
    case WM_NCMOUSEMOVE:
      // Mouse moves over either bar are answered with 0 and not passed on.
      if (m.WParam == HTVSCROLL || m.WParam == HTHSCROLL) {
        m.Result = 0;
        return false;
      }
      return TSkinControl::BeforeMessage(m);
    case WM_NCLBUTTONDOWN:
      // The point is in screen coordinates, cast through short so negative values on monitors left
      // of or above the primary one keep their sign; a press off the thumb goes on to the base and
      // the list.
      if (m.WParam == HTVSCROLL &&
          TrackListThumb(POINT{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))})) {
        m.Result = 0;
        return false;
      }
      return TSkinControl::BeforeMessage(m);
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

void TComboxScrollBar::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    // After any scroll the skin's bar is redrawn at the new position.
    case kListScrolled:
      PaintWindow(nullptr);
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

bool TComboxScrollBar::TrackListThumb(POINT screen) {
  SCROLLBARINFO bar{};
  if (!ReadVerticalBar(Handle, bar)) return false;
  const int top = bar.rcScrollBar.top;
  // Thumb offsets are relative to the bar's top: with the bar at screen y 300 and the thumb at
  // 40–70, a press at 339 drags and one at 370 falls through.
  if (screen.y < top + bar.xyThumbTop || screen.y >= top + bar.xyThumbBottom) return false;
  SCROLLINFO si{sizeof si, SIF_ALL};
  if (!GetScrollInfo(Handle, SB_VERT, &si)) return false;
  const HWND list = Handle;
  const std::shared_ptr<bool> alive = live_;
  // Capture keeps mouse messages coming to the list while the cursor is outside it.
  SetCapture(list);
  DownCursor = screen;
  DownThumbStart = bar.xyThumbTop;
  // The drag measures from below the top arrow: a 200-high bar with 17-pixel arrows has a 166
  // track, and a thumb at 40 starts at 23 within it.
  const int track = ui::RectHeight(bar.rcScrollBar) - 2 * ArrowSize;
  const int thumb = bar.xyThumbBottom - bar.xyThumbTop;
  TListThumbDrag drag(bar.xyThumbTop - ArrowSize, track, thumb,
                      TScrollValues{si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos});
  // sent persists between deliver calls, so each notice from the drag goes out once and in order.
  std::size_t sent = 0;
  auto deliver = [&] {
    const auto& notices = drag.Notices();
    for (; sent < notices.size(); ++sent) {
      const TScrollNotice& n = notices[sent];
      const WORD code = n.Code == TScrollCode::ThumbTrack      ? SB_THUMBTRACK
                        : n.Code == TScrollCode::ThumbPosition ? SB_THUMBPOSITION
                                                               : SB_ENDSCROLL;
      const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(n.Pos));
      // Posted notices are queued, the rest sent at once; after each one the list or this object
      // may be gone, and delivery then stops.
      if (n.Posted)
        PostMessageW(list, WM_VSCROLL, wParam, 0);
      else
        SendMessageW(list, WM_VSCROLL, wParam, 0);
      if (!*alive || !IsWindow(list)) return false;
    }
    return true;
  };
  Tracking = true;
  bool going = true;
  // Runs until release, quit, lost capture or the list's end, dispatching every other message as
  // usual.
  while (going) {
    MSG msg{};
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The list went, or something took the mouse away: the drag ends.
      if (!IsWindow(list) || !*alive || GetCapture() != list) break;
      WaitMessage();
      continue;
    }
    switch (msg.message) {
      case WM_QUIT:
        // The quit is posted again so the outer message loop still sees it after the drag.
        PostQuitMessage(static_cast<int>(msg.wParam));
        going = false;
        break;
      case WM_NCLBUTTONUP:
      case WM_LBUTTONUP:
        // Release produces the final notices; the loop ends whatever delivery returns.
        drag.Release();
        going = false;
        deliver();
        break;
      case WM_NCMOUSEMOVE:
      case WM_MOUSEMOVE: {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // A dispatched message can destroy this object, so no member is touched after it; the
        // press is still reported handled.
        if (!*alive || !IsWindow(list)) return true;
        // Where the cursor was when it moved (not where it is by now).
        drag.Move(msg.pt.y - DownCursor.y);
        going = deliver();
        break;
      }
      default:
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        break;
    }
    if (!*alive || !IsWindow(list)) return true;
  }
  // Only a surviving object resets Tracking, frees the capture and repaints the thumb in its
  // normal frame.
  if (!*alive) return true;
  Tracking = false;
  if (GetCapture() == list) ReleaseCapture();
  PaintWindow(nullptr);
  return true;
}

void TComboxScrollBar::DrawControl(HDC dc, const RECT&) {
  const TDataSkinObject* strip = SkinData ? SkinData->Element(TElementSlot::Scrollbar) : nullptr;
  if (!strip || !strip->Bitmap) return;
  SCROLLBARINFO info{};
  if (!ReadVerticalBar(Handle, info)) return;
  RECT window{};
  GetWindowRect(Handle, &window);
  RECT bar = info.rcScrollBar;
  // The bar's screen rectangle is moved into window coordinates, where the non-client painting
  // draws.
  OffsetRect(&bar, -window.left, -window.top);
  const int across = ui::RectWidth(bar), length = ui::RectHeight(bar);
  if (across <= 0 || length <= 0) return;
  TrackLength = length;
  TOwnedBitmap work = CreateDib24(across, length);
  if (!work) return;
  const ui::TMemoryDC w = BitmapDC(work.get(), dc);
  if (!w.Valid()) return;
  const HDC wdc = w.Handle();
  FillFaceColor(wdc, RECT{0, 0, across, length});
  const bool disabled = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
  // Arrows shrink on a short bar: length 30 with ArrowSize 17 gives 15-pixel arrows.
  const int arrow = std::min(ArrowSize, length / 2);
  // The track between the arrows uses a 4-frame picture, frame 3 when the bar is unavailable and 1
  // otherwise.
  if (const TDataSkinObject* t = SkinData->Element(TElementSlot::VertScroll); t && t->Bitmap)
    DrawSkinElement(wdc, RECT{0, arrow, across, length - arrow}, t->Bitmap.get(), false, t->Tile != 0,
                    t->Trans == 1, 4, disabled ? 3 : 1, t->Margins());
  // The vertical arrows: frames 9 (up) and 13 (down) of the strip.
  DrawFrameKeyed(wdc, RECT{0, 0, across, arrow}, 23, 9, strip->Bitmap.get());
  DrawFrameKeyed(wdc, RECT{0, length - arrow, across, length}, 23, 13, strip->Bitmap.get());
  ThumbStart = info.xyThumbTop;
  ThumbEnd = info.xyThumbBottom;
  // The thumb is drawn only when it fits between the arrows, in frame 2 while a drag runs.
  if (ThumbEnd > ThumbStart && ThumbStart >= arrow && ThumbEnd <= length - arrow) {
    if (const TDataSkinObject* t = SkinData->Element(TElementSlot::VertScrollThumb); t && t->Bitmap)
      DrawSkinElement(wdc, RECT{0, ThumbStart, across, ThumbEnd}, t->Bitmap.get(), false, t->Tile != 0,
                      t->Trans == 1, std::max(t->Frame, 1), Tracking ? 2 : 1, t->Margins());
  }
  // The whole bar is built off-screen and copied in one BitBlt.
  BitBlt(dc, bar.left, bar.top, across, length, wdc, 0, 0, SRCCOPY);
}

void RegisterComboListScrollFamily() {
  RegisterControlFamily("TComboxScrollBar", StandardCreator<TComboxScrollBar>());
}

}  // namespace skin
