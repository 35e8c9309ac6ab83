/*
 * Skins an up-down control. The mouse messages keep the pressed and hot bits of MouseState up to
 * date and repaint. DrawControl picks a frame for each half with UpDownHalfFrame and draws it from
 * the UpDownHorz or UpDownVert strip; without a picture it uses a system edge and a line arrow.
 * Painting goes to an off-screen 24-bit bitmap copied over with one BitBlt. The horizontal layout
 * comes from the Horizontal field or the UDS_HORZ style.
 */
#include "skin/engine/controls/up_down_skin.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/engine/controls/control_families.h"
#include "skin/gdi/draw_routines.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

// A small arrow drawn with lines, pointing up, down, left or right.
void LineArrow(HDC dc, const RECT& r, int direction) {
  // Three lines of 1, 3 and 5 pixels form the arrow. Direction 0 puts the short line on top and
  // points up; 1 points down, 2 points left, and any other value points right.
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const ui::TOwnedPen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT)));
  const ui::TSelectedObject select(dc, pen.get());
  for (int i = 0; i < 3; ++i) {
    switch (direction) {
      case 0: MoveToEx(dc, cx - i, cy - 1 + i, nullptr); LineTo(dc, cx + i + 1, cy - 1 + i); break;
      case 1: MoveToEx(dc, cx - i, cy + 1 - i, nullptr); LineTo(dc, cx + i + 1, cy + 1 - i); break;
      case 2: MoveToEx(dc, cx - 1 + i, cy - i, nullptr); LineTo(dc, cx - 1 + i, cy + i + 1); break;
      default: MoveToEx(dc, cx + 1 - i, cy - i, nullptr); LineTo(dc, cx + 1 - i, cy + i + 1); break;
    }
  }
}

}  // namespace

int UpDownHalfFrame(bool secondHalf, bool underCursor, bool pressed, bool hot, bool enabled) {
  // The state is 1 normal, 2 pressed or 4 hot, and disabled (3) overrides both. For example, the
  // second half pressed under the cursor gives 4 + 2 = 6, and a disabled second half gives 7.
  int state = 1;
  if (underCursor) {
    if (pressed)
      state = 2;
    else if (hot)
      state = 4;
  }
  if (!enabled) state = 3;
  return (secondHalf ? 4 : 0) + state;
}

bool TSkinUpDown::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The arrows' click handlers may free them, and this object with them.
      const std::shared_ptr<bool> alive = Alive();
      CallPrevious(m);
      // When the previous handler has freed this object, the flag is false and no member is
      // touched.
      if (!*alive) return false;
      MouseState |= kMousePressed;
      PaintWindow(nullptr);
      return false;
    }
    case WM_LBUTTONUP: {
      // The pressed bit is cleared before the previous handler runs, so any paint during it
      // already shows the released state.
      MouseState &= static_cast<std::uint8_t>(~kMousePressed);
      const std::shared_ptr<bool> alive = Alive();
      CallPrevious(m);
      if (*alive) PaintWindow(nullptr);
      return false;
    }
    case WM_PAINT:
      HandlePaint(m);
      m.Result = 0;
      return false;
    case WM_ERASEBKGND:
      // Without a bound Control, the client area is filled white; in both cases the erase is
      // reported done.
      if (!Control) {
        RECT r{};
        GetClientRect(Handle, &r);
        FillRectColor(reinterpret_cast<HDC>(m.WParam), r, 0xFFFFFF);
      }
      m.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

void TSkinUpDown::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      MouseState |= kMouseHot;
      // Asking for TME_LEAVE makes WM_MOUSELEAVE arrive, which clears the hot bit.
      TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, Handle, 0};
      TrackMouseEvent(&t);
      // The hot half may change while the control stays hot.
      PaintWindow(nullptr);
      break;
    }
    case WM_MOUSELEAVE:
    case ui::CM_MOUSELEAVE:
      MouseState &= static_cast<std::uint8_t>(~kMouseHot);
      PaintWindow(nullptr);
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinUpDown::DrawControl(HDC dc, const RECT& rect) {
  RECT area = rect;
  if (InEdit) {
    RECT client{};
    GetClientRect(Handle, &client);
    FillRectColor(dc, client, 0xFFFFFF);
    // At least 3 pixels inside the edit at the top, right and bottom.
    if (HWND edit = GetParent(Handle)) {
      RECT own{}, outer{};
      GetWindowRect(Handle, &own);
      GetWindowRect(edit, &outer);
      // Each margin is pushed to at least 3 pixels from the edit's outer edge. A top gap of 1
      // moves area.top down by 2; a gap of 3 or more leaves it unchanged.
      area.top += std::max(0, 3 - static_cast<int>(own.top - outer.top));
      area.right -= std::max(0, 3 - static_cast<int>(outer.right - own.right));
      area.bottom -= std::max(0, 3 - static_cast<int>(outer.bottom - own.bottom));
    }
  }
  const int w = ui::RectWidth(area), h = ui::RectHeight(area);
  if (w <= 0 || h <= 0) return;
  const bool horizontal = Horizontal || (GetWindowLongAW(Handle, GWL_STYLE) & UDS_HORZ);
  // Halves split at w / 2, so an odd width of 15 gives a first half 0 to 7 and a second half 7 to
  // 15.
  const RECT first = horizontal ? RECT{0, 0, w / 2, h} : RECT{0, 0, w, h / 2};
  const RECT second = horizontal ? RECT{w / 2, 0, w, h} : RECT{0, h / 2, w, h};
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(Handle, &cursor);
  // The cursor is made relative to area so it can be tested against the half rectangles, which
  // start at 0.
  cursor.x -= area.left;
  cursor.y -= area.top;
  const bool enabled = IsWindowEnabled(Handle) != FALSE;
  const bool pressed = (MouseState & kMousePressed) != 0, hot = (MouseState & kMouseHot) != 0;
  const TDataSkinBorder* e =
      SkinData ? SkinData->BorderElement(horizontal ? TElementSlot::UpDownHorz : TElementSlot::UpDownVert) : nullptr;
  TOwnedBitmap work = CreateDib24(w, h);
  if (!work) return;
  const ui::TMemoryDC wdc = BitmapDC(work.get(), dc);
  if (!wdc.Valid()) return;
  FillFaceColor(wdc.Handle(), RECT{0, 0, w, h});
  for (int half = 0; half < 2; ++half) {
    const RECT& r = half ? second : first;
    const int frame = UpDownHalfFrame(half == 1, PtInRect(&r, cursor) != FALSE, pressed, hot, enabled);
    if (e && e->Bitmap) {
      // Both pictures are strips of eight frames: the face is stretched over the half and the
      // glyph is centred on it.
      DrawSkinFrameStretched(wdc.Handle(), r, e->Bitmap.get(), true, 8, frame);
      if (e->Bitmap2) DrawSkinFrameCentered(wdc.Handle(), r, e->Bitmap2.get(), true, 8, frame);
    } else {
      RECT b = r;
      // Frames 2 and 6 are the pressed ones and get a sunken edge.
      DrawEdge(wdc.Handle(), &b, frame % 4 == 2 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      LineArrow(wdc.Handle(), r, horizontal ? 2 + half : half);
    }
  }
  BitBlt(dc, area.left, area.top, w, h, wdc.Handle(), 0, 0, SRCCOPY);
}

void RegisterUpDownFamily() { RegisterControlFamily("TSkinUpDown", StandardCreator<TSkinUpDown>()); }

}  // namespace skin
