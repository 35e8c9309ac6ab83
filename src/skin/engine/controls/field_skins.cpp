/*
 * Skins combo boxes, bordered edits, progress bars and size grips. Each class reacts to window
 * messages in BeforeMessage or AfterMessage and paints in DrawControl. The combo box keeps its
 * mouse state in MouseState bits and the last button rectangle in ButtonRect, which DrawControl
 * records and mouse moves test against. BeforeMessage and AfterMessage share a paint counter so
 * the frame is not redrawn in the middle of the box's own paint. InitControl gives a drop-down
 * list a scroll-bar skin taken from the control families and learns of its removal through free
 * notification. The progress bar draws into an off-screen bitmap, lying down even when vertical,
 * and turns it before copying.
 */
#include "skin/engine/controls/field_skins.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "ui/exception.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/messages.h"

namespace skin {

namespace {

// The skin's button-shadow colour, or the system's when there is no skin data.
COLORREF Shadow(const TSkinData* data) {
  return data ? static_cast<COLORREF>(data->Colours().ButtonShadow) : GetSysColor(COLOR_BTNSHADOW);
}

// The structure is cleared and sized before the call, so on a null handle or a failed call it
// holds only zeros apart from cbSize.
bool ComboInfo(HWND combo, COMBOBOXINFO& info) {
  info = COMBOBOXINFO{};
  info.cbSize = sizeof info;
  return combo && GetComboBoxInfo(combo, &info) != FALSE;
}

}  // namespace

// Each rule overrides the ones before it. Focused and hot, not pressed, gives 4. Focused and
// pressed gives 2. Any disabled box gives 3, whatever else holds.
int ComboButtonFrame(bool focused, bool pressed, bool hot, bool enabled) {
  int frame = 1;
  if (focused) frame = 4;
  if (pressed)
    frame = 2;
  else if (hot)
    frame = 4;
  if (!enabled) frame = 3;
  return frame;
}

// Worked example: inner 100, position 30, high 120 gives MulDiv(100, 30, 120) = 25. A negative
// position counts as 0. Position 150 gives 125, clamped to 100. A high of zero or less gives 0.
int ProgressFill(int innerLength, int position, int high) {
  if (high <= 0 || innerLength <= 0) return 0;
  return std::clamp(MulDiv(innerLength, std::max(position, 0), high), 0, innerLength);
}

// --- Combo box ---------------------------------------------------------------

void TSkinComBox::ReadLists() {
  // The style is read again on each call. The list and edit handles keep their old values when
  // GetComboBoxInfo fails.
  ComboStyle = GetWindowLongAW(Handle, GWL_STYLE);
  COMBOBOXINFO info{};
  if (ComboInfo(Handle, info)) {
    ListWindow = info.hwndList;
    EditWindow = info.hwndItem;
  }
}

TSkinComBox::~TSkinComBox() {
  // Drops the free notification, so the scroll-bar skin no longer holds this box for its removal
  // notice.
  if (ListScrollbar) ListScrollbar->RemoveFreeNotification(this);
}

void TSkinComBox::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                              ui::TCanvas* formCanvas) {
  // Repeated calls do nothing once the control is initialized.
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  ReadLists();
  // A drop-down list gets its scroll bar painted and its thumb dragged by
  // the skin.
  if ((ComboStyle & CBS_DROPDOWN) && ListWindow && !ListScrollbar && HasControlFamily("TComboxScrollBar")) {
    // The scroll-bar skin shares the box's form, skin data and canvas, and skins the list window
    // rather than the box.
    TFamilySetUp s;
    s.Form = SkinForm;
    s.SkinData = SkinData;
    s.Canvas = FormCanvas;
    s.Window = ListWindow;
    ListScrollbar = CreateControlFamily("TComboxScrollBar", s);
    // Lets Notification clear ListScrollbar when that skin is removed, so the pointer never
    // outlives it.
    if (ListScrollbar) ListScrollbar->FreeNotification(this);
  }
}

void TSkinComBox::Notification(base::TComponent* component, base::TOperation operation) {
  TSkinControl::Notification(component, operation);
  // Only the removal of the list's scroll-bar skin matters here; other components pass to the base
  // alone.
  if (operation == base::TOperation::opRemove && component == ListScrollbar) ListScrollbar = nullptr;
}

void TSkinComBox::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                           ui::TCanvas* formCanvas) {
  // This path reads the list and edit windows but creates no scroll-bar skin; only InitControl
  // does.
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  ReadLists();
}

bool TSkinComBox::BeforeMessage(ui::TMessage& m) {
  // Counts each WM_PAINT entering the box; AfterMessage counts it back out. Nesting is allowed, so
  // the counter can exceed 1.
  if (m.Msg == WM_PAINT) ++painting_;
  return TSkinControl::BeforeMessage(m);
}

void TSkinComBox::AfterMessage(ui::TMessage& m) {
  // Read once for this message; only the mouse-move case uses it.
  const bool enabled = IsWindowEnabled(Handle) != FALSE;
  switch (m.Msg) {
    case WM_PAINT:
      if (painting_ > 0) --painting_;
      TSkinControl::AfterMessage(m);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The pressed bit is set on a press or double-click and cleared on release. Each change
      // repaints so the button shows frame 2.
      MouseState |= kMousePressed;
      RepaintSkin();
      break;
    case WM_LBUTTONUP:
      MouseState &= static_cast<std::uint8_t>(~kMousePressed);
      RepaintSkin();
      break;
    case WM_NCPAINT:
      // The frame painted inside the box's own paint (its BeginPaint asks
      // for it), or ahead of a paint that is on its way: that paint ends by
      // drawing the skin, and painting the whole box here as well would
      // paint it twice.
      if (painting_ > 0 || GetUpdateRect(Handle, nullptr, FALSE)) break;
      // Only an NC paint with no client paint pending and outside WM_PAINT repaints the whole
      // skin.
      RepaintSkin();
      break;
    case WM_DRAWITEM:
      RepaintSkin();
      break;
    case WM_SETFOCUS:
    // Focus messages are not passed to the base and do not repaint here. The drop-down case
    // repaints through the edit's notifications below.
    case WM_KILLFOCUS:
      break;
    case WM_COMMAND:
      // The focus of a drop-down box lives in its edit, which tells the box.
      if (HIWORD(m.WParam) == EN_SETFOCUS || HIWORD(m.WParam) == EN_KILLFOCUS) RepaintSkin();
      break;
    case WM_MOUSEMOVE: {
      // The cast to short keeps negative coordinates negative when the cursor is left or above.
      const POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
      const bool inside = PtInRect(&ButtonRect, p) != FALSE;
      const bool hot = (MouseState & kMouseHot) != 0;
      // Only crossing the button's edge changes the hot bit and repaints. A disabled box never
      // changes it here.
      if (!hot && inside && enabled) {
        MouseState |= kMouseHot;
        RepaintSkin();
      } else if (hot && !inside && enabled) {
        MouseState &= static_cast<std::uint8_t>(~kMouseHot);
        RepaintSkin();
      }
      // A raw combo box hears of the mouse leaving only when it asks.
      TRACKMOUSEEVENT t{};
      // Leave tracking is requested again on every move.
      t.cbSize = sizeof t;
      t.dwFlags = TME_LEAVE;
      t.hwndTrack = Handle;
      TrackMouseEvent(&t);
      break;
    }
    case WM_MOUSELEAVE:
    case ui::CM_MOUSELEAVE:
      // Both leave messages clear the hot bit. They repaint only if it was set.
      if (MouseState & kMouseHot) {
        MouseState &= static_cast<std::uint8_t>(~kMouseHot);
        RepaintSkin();
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinComBox::DrawControl(HDC dc, const RECT&) {
  if (!SkinData || !Handle) return;
  COMBOBOXINFO info{};
  // A button the system reports invisible has nothing to skin, so nothing is drawn.
  if (ComboInfo(Handle, info) && (info.stateButton & STATE_SYSTEM_INVISIBLE)) return;
  ComboStyle = GetWindowLongAW(Handle, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongAW(Handle, GWL_EXSTYLE);
  RECT r{};
  GetWindowRect(Handle, &r);
  // r is the window rectangle moved to the origin, so the frame covers the non-client border too.
  OffsetRect(&r, -r.left, -r.top);
  const HWND focus = GetFocus();
  const bool focused = focus && (focus == Handle || IsChild(Handle, focus));
  const bool enabled = IsWindowEnabled(Handle) != FALSE;
  const int frame = ComboButtonFrame(focused, (MouseState & kMousePressed) != 0, (MouseState & kMouseHot) != 0, enabled);
  const int w = GetSystemMetrics(SM_CXHSCROLL);
  const bool leftButton = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  // Worked example: a 120×22 box with SM_CXHSCROLL of 17. A right button is {99, 2, 118, 20}; a
  // left one is {2, 2, 21, 20}.
  RECT button = leftButton ? RECT{2, 2, 2 + w + 2, r.bottom - 2} : RECT{r.right - 2 - (w + 2), 2, r.right - 2, r.bottom - 2};
  ButtonRect = button;
  const TDataSkinBorder* combo = SkinData->BorderElement(TElementSlot::ComboButton);
  if (!combo || !combo->Bitmap) return;
  // A left button uses the second strip when the skin has one.
  HBITMAP strip = leftButton && combo->Bitmap2 ? combo->Bitmap2.get() : combo->Bitmap.get();
  const int frames = std::max(combo->Frame, 1);
  // The save is restored at the end, which also undoes the clip exclusions made below.
  const int save = SaveDC(dc);
  // Style 2 paints the whole box from one keyed picture. A left-button box prefers SunkEdge for
  // it. Style 1 draws a shadow line round the box plus the button. Any other style draws the ring,
  // the button and an optional glyph.
  if (combo->Style == 2) {
    const TDataSkinObject* element = combo;
    if (leftButton)
      if (const TDataSkinObject* sunk = SkinData->Element(TElementSlot::SunkEdge)) element = sunk;
    // The whole box's picture, keyed: kept with its mask like the ring below.
    DrawElementFrame(dc, r, std::max(element->Frame, 1), frame, element, true);
  } else if (combo->Style == 1) {
    // One-pixel shadow outline around the whole box, with the button strip drawn over it.
    FrameRectColor(dc, r, Shadow(SkinData));
    DrawFrameKeyedKept(dc, button, frames, frame, strip);
  } else {
    // Only the border ring and the button: the text area stays the box's.
    if (leftButton)
      ExcludeClipRect(dc, 2 + w + 4, 2, r.right - 2, r.bottom - 2);
    else
      ExcludeClipRect(dc, 2, 2, r.right - w - 4, r.bottom - 2);
    // The ring is the same picture at every paint of the same size and state:
    // kept with its mask, not cut, laid and masked again.
    if (const TDataSkinObject* sunk = SkinData->Element(TElementSlot::SunkEdge); sunk && sunk->Bitmap)
      DrawElementFrame(dc, r, std::max(sunk->Frame, 1), frame, sunk);
    DrawFrameKeyedKept(dc, button, frames, frame, strip);
    // The glyph is one frame of ExtraImages, centred on the button. Worked example: a 64-pixel
    // strip of 4 frames gives fw 16, so on the 19-wide button it starts 1 pixel in.
    if (const TDataSkinObject* extra = SkinData->Element(TElementSlot::ExtraImages); extra && extra->Bitmap) {
      BITMAP bm{};
      GetObjectW(extra->Bitmap.get(), sizeof bm, &bm);
      const int fw = bm.bmWidth / std::max(extra->Frame, 1);
      const int left = button.left + (ui::RectWidth(button) - fw) / 2,
                top = button.top + (ui::RectHeight(button) - bm.bmHeight) / 2;
      DrawFrameKeyedKept(dc, RECT{left, top, left + fw, top + bm.bmHeight}, std::max(extra->Frame, 1), frame,
                     extra->Bitmap.get());
    }
  }
  RestoreDC(dc, save);
}

// --- Edit --------------------------------------------------------------------

void TSkinEdit::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      // WParam is the DC a WM_PAINT may carry. PaintWindow receives it as is, including zero.
      PaintWindow(reinterpret_cast<HDC>(m.WParam));
      break;
    case WM_PRINT:
      // WM_PRINT with a DC draws the border on it; without one, on the edit's window DC.
      if (m.WParam) {
        DrawBorder(reinterpret_cast<HDC>(m.WParam));
      } else {
        const ui::TWindowDC windowDC(Handle);
        DrawBorder(windowDC.Handle());
      }
      break;
    case CM_SKINPAINT:
      // Only a CM_SKINPAINT whose LParam is 16802 is answered. A non-zero WParam is replayed as
      // WM_PAINT on that DC to the previous procedure, and the same number is returned as the
      // result.
      if (static_cast<int>(m.LParam) == 16802) {
        if (m.WParam) {
          ui::TMessage paint{WM_PAINT, m.WParam, 0, 0};
          CallPrevious(paint);
        }
        m.Result = 16802;
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinEdit::DrawControl(HDC dc, const RECT& rect) {
  RECT client{};
  GetClientRect(Handle, &client);
  // An edit without a border keeps its own look.
  if (ui::RectWidth(client) == ui::RectWidth(rect) || ui::RectHeight(client) == ui::RectHeight(rect)) return;
  RECT r = rect;
  // Three rings from the outside in: the shadow colour, then two white ones.
  FrameRectColor(dc, r, Shadow(SkinData));
  InflateRect(&r, -1, -1);
  FrameRectColor(dc, r, 0xFFFFFF);
  InflateRect(&r, -1, -1);
  FrameRectColor(dc, r, 0xFFFFFF);
}

void TSkinEdit::DrawBorder(HDC dc) {
  RECT window{}, client{};
  GetWindowRect(Handle, &window);
  GetClientRect(Handle, &client);
  OffsetRect(&window, -window.left, -window.top);
  // Needs more than a one-pixel border on each side both ways, or nothing is drawn.
  if (!(ui::RectWidth(client) + 2 < ui::RectWidth(window) && ui::RectHeight(client) + 2 < ui::RectHeight(window)))
    return;
  RECT inner = window;
  InflateRect(&inner, -1, -1);
  // The inner ring uses whatever brush is selected into the DC. The outer ring uses the shadow
  // colour.
  FrameRect(dc, &inner, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
  FrameRectColor(dc, window, Shadow(SkinData));
}

// --- Progress bar ------------------------------------------------------------

bool TSkinProgress::BeforeMessage(ui::TMessage& m) {
  const TDataSkinObject* e = SkinData ? SkinData->Element(TElementSlot::Progress) : nullptr;
  // WM_PAINT is taken from the control only when the skin has a Progress picture.
  if (m.Msg == WM_PAINT && e && e->Bitmap) {
    HandlePaint(m);
    m.Result = 0;
    return false;
  }
  // The background erase is swallowed with or without a picture, which avoids flicker under the
  // full repaint.
  if (m.Msg == WM_ERASEBKGND) {
    m.Result = 1;
    return false;
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinProgress::DrawControl(HDC dc, const RECT& rect) {
  const TDataSkinObject* e = SkinData ? SkinData->Element(TElementSlot::Progress) : nullptr;
  if (!e || !e->Bitmap) return;
  const bool vertical = (GetWindowLongAW(Handle, GWL_STYLE) & PBS_VERTICAL) != 0;
  // A vertical bar is drawn lying down and turned left at the end.
  const int len = vertical ? ui::RectHeight(rect) : ui::RectWidth(rect);
  const int across = vertical ? ui::RectWidth(rect) : ui::RectHeight(rect);
  // The bitmap is len × across: the bar is always drawn horizontally here.
  TOwnedBitmap work = CreateDib24(len, across);
  if (!work) return;
  {
    const ui::TMemoryDC w = BitmapDC(work.get(), dc);
    if (!w.Valid()) return;
    const RECT all{0, 0, len, across};
    FillFaceColor(w.Handle(), all);
    const int position = static_cast<int>(SendMessageW(Handle, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageW(Handle, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    // Margins come off the length, and the range is moved so iLow counts as 0. Worked example:
    // range 0..100, position 50, len 200, Left 4, Right 4 gives inner 192 and filled 96.
    const int inner = len - e->Left - e->Right;
    const int filled = ProgressFill(inner, position - range.iLow, range.iHigh - range.iLow);
    if (e->Style != 1) {
      // The picture covers the whole bar, then is laid again from the left over Left + filled +
      // Right with a different last argument.
      DrawSkinElement(w.Handle(), all, e->Bitmap.get(), false, e->Tile != 0, e->Trans == 1, 2, 1, e->Margins());
      if (filled > 0)
        DrawSkinElement(w.Handle(), RECT{0, 0, e->Left + filled + e->Right, across}, e->Bitmap.get(), false,
                        e->Tile != 0, e->Trans == 1, 2, 2, e->Margins());
    } else {
      DrawSkinElement(w.Handle(), all, e->Bitmap.get(), false, e->Tile != 0, e->Trans == 1, 1, 1, e->Margins());
      const TDataSkinObject* chunk = SkinData->Element(TElementSlot::ProgressChunk);
      if (chunk && chunk->Bitmap) {
        BITMAP bm{};
        GetObjectW(chunk->Bitmap.get(), sizeof bm, &bm);
        const int cw = std::max<int>(bm.bmWidth, 1);
        const int top = (across - bm.bmHeight) / 2;
        // Only whole chunks are drawn, starting 2 pixels inside the left margin. Worked example:
        // filled 96 with 10-pixel chunks gives 9 chunks covering 90.
        for (int i = 0; i < filled / cw; ++i)
          DrawSkinFrameStretched(w.Handle(), RECT{e->Left + 2 + i * cw, top, e->Left + 2 + (i + 1) * cw, top + bm.bmHeight},
                                 chunk->Bitmap.get(), chunk->Trans == 1, 1, 1);
      }
    }
  }
  if (vertical) {
    // The handle leaves the owner while it is turned and is owned again afterwards.
    HBITMAP h = work.release();
    RotateBitmapLeft(h);
    work.reset(h);
  }
  // The first memory DC closed with its scope. A bitmap can be selected into only one DC at a
  // time, so the turned bitmap is selected again here.
  const ui::TMemoryDC w = BitmapDC(work.get(), dc);
  if (w.Valid()) BitBlt(dc, rect.left, rect.top, ui::RectWidth(rect), ui::RectHeight(rect), w.Handle(), 0, 0, SRCCOPY);
}

// --- Size grip ---------------------------------------------------------------

void TSkinSizer::DrawControl(HDC dc, const RECT& rect) { FillFaceColor(dc, rect); }

void RegisterFieldFamilies() {
  // Registers the creators under these names, the same kind of name used with HasControlFamily and
  // CreateControlFamily above.
  RegisterControlFamily("TSkinComBox", StandardCreator<TSkinComBox>());
  RegisterControlFamily("TSkinEdit", StandardCreator<TSkinEdit>());
  RegisterControlFamily("TSkinProgress", StandardCreator<TSkinProgress>());
  RegisterControlFamily("TSkinSizer", StandardCreator<TSkinSizer>());
}

}  // namespace skin
