/*
 * Skins push, glyph, speed and drop-down menu buttons by drawing frames of the skin's Buttons
 * strip. Each draw reads the state (ReadState), picks a frame through the button rules, fills a
 * reused off-screen bitmap (BeginWork), draws the frame, sets font and colour (SelectCaptionLook),
 * draws caption and glyph, then copies the bitmap out (EndWork). The message hooks keep the hot
 * and pressed bits in MouseState, which ReadState turns into the state. The press itself is
 * swallowed, and the click is raised on release. A speed button has no window and draws through
 * its parent's client DC.
 */
#include "skin/engine/controls/button_skins.h"

#include <algorithm>
#include <cwctype>

#include "base/properties/properties.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/graphics/image_list.h"
#include "ui/exception.h"
#include "ui/win_control.h"

namespace skin {

namespace {

// A control whose Tag equals this value draws its parent's background behind the frame (see
// InitControl).
constexpr std::intptr_t kParentBackTag = 5555;
// The speed button drops its window-procedure hook when this message arrives.
constexpr UINT kReleaseHook = 0xB021;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Case-insensitive; any text other than "true" counts as false.
bool PropIsTrue(const base::TComponent* c, std::string_view name) {
  return Lower(base::GetPropAsString(c, name)) == L"true";
}

// The skin's text colour for a frame, when the skin gives one.
bool FrameColour(const TDataSkinButton& e, int frame, COLORREF& out) {
  // A negative value means the skin gives no colour. Only the normal, hot and pressed frames have
  // skin colours; the others always return false, so the caller keeps its own colour.
  std::int32_t v = -1;
  if (frame == kButtonNormal) v = e.NormalColour;
  if (frame == kButtonHot) v = e.MouseOverColour;
  if (frame == kButtonPressed) v = e.PressedColour;
  if (v < 0) return false;
  out = static_cast<COLORREF>(ResolveWinColor(static_cast<TColor>(v)));
  return true;
}

// Frame `index` of a strip of `count` frames cut into a bitmap of its own.
TOwnedBitmap CutFrame(HDC source, int stripWidth, int height, int count, int index) {
  // max(1, count) avoids a division by zero. Example: a 64-wide strip of 4 frames gives w 16, and
  // index 3 copies from x 32.
  const int w = stripWidth / std::max(1, count);
  TOwnedBitmap frame = CreateDib24(w, height);
  if (!frame) return frame;
  const ui::TMemoryDC to = BitmapDC(frame.get());
  if (to.Valid()) BitBlt(to.Handle(), 0, 0, w, height, source, (index - 1) * w, 0, SRCCOPY);
  return frame;
}

}  // namespace

// --- Push button -------------------------------------------------------------

TSkinButton::TSkinButton(base::TComponent* owner) : TSkinControl(owner) {}

void TSkinButton::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                              ui::TCanvas* formCanvas) {
  // Repeat calls do nothing once the control is set up.
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  NoForward = 0;
  if (Control) {
    const std::wstring cls = Lower(std::wstring(Control->ClassName().begin(), Control->ClassName().end()));
    // Such controls handle their own mouse-down.
    if (cls.starts_with(L"trz") || cls.starts_with(L"tel")) NoForward = 1;
  }
  // Either a tagged control or the skin-wide transparent option makes the button paint its
  // parent's background.
  ParentBack = (Control && Control->Tag == kParentBackTag) ||
               (SkinData && (SkinData->Options & Bit(TSkinOption::xoTransparent)));
}

void TSkinButton::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                           ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  // A bare window has no Tag, so only the skin option counts.
  ParentBack = SkinData && (SkinData->Options & Bit(TSkinOption::xoTransparent));
}

// Hiding clears WS_VISIBLE through the style bits alone and arms timer 1 for 100 ms. The WM_TIMER
// case calls back with false, which sets WS_VISIBLE again only if this method cleared it. The
// timer is killed first, so a second hide restarts the 100 ms.
void TSkinButton::SetFlickerGuard(bool hide) {
  if (!Handle) return;
  KillTimer(Handle, 1);
  LONG_PTR style = GetWindowLongAW(Handle, GWL_STYLE);
  if (hide) {
    Hidden = true;
    style &= ~static_cast<LONG_PTR>(WS_VISIBLE);
    SetWindowLongPtrW(Handle, GWL_STYLE, style);
    SetTimer(Handle, 1, 100, nullptr);
  } else {
    if (Hidden) style |= WS_VISIBLE;
    Hidden = false;
    SetWindowLongPtrW(Handle, GWL_STYLE, style);
  }
}

// Cases that return false keep the message away from the control's own procedure; other messages
// go to the base hook.
bool TSkinButton::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The button's own procedure never sees the press: no capture, and
      // the click comes only from a release over the button.
      if (Handle && GetFocus() != Handle) SetFocus(Handle);
      // The pressed bit selects the pressed frame, and PaintWindow shows it at once instead of
      // waiting for a WM_PAINT.
      MouseState |= kMousePressed;
      PaintWindow(nullptr);
      if (!NoForward && Control) ForwardMouseDown(m);
      m.Result = 0;
      return false;
    case WM_TIMER:
      SetFlickerGuard(false);
      return false;
    case WM_PAINT: {
      // A non-zero WParam is taken as a DC to paint into. Otherwise BeginPaint/EndPaint validate
      // the update region, so the paint message does not repeat.
      if (m.WParam) {
        PaintWindow(reinterpret_cast<HDC>(m.WParam));
      } else {
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(Handle, &ps);
        PaintWindow(dc);
        EndPaint(Handle, &ps);
      }
      m.Result = 0;
      return false;
    }
    case WM_ERASEBKGND:
      // Erasing is reported as done because the off-screen copy covers the whole area.
      m.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

// With a control, its own Click runs. A bare window posts WM_COMMAND to its parent: the "tbutton"
// class gets wParam 0, and other classes get the dialog control id (with notification code 0).
void TSkinButton::Click() {
  if (Control) {
    Control->Click();
    return;
  }
  if (!Handle) return;
  wchar_t cls[64] = {};
  // Reads at most 63 characters, so the zeroed buffer stays terminated.
  GetClassNameW(Handle, cls, 63);
  if (Lower(cls) == L"tbutton")
    PostMessageW(GetParent(Handle), WM_COMMAND, 0, reinterpret_cast<LPARAM>(Handle));
  else
    PostMessageW(GetParent(Handle), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(Handle)),
                 reinterpret_cast<LPARAM>(Handle));
}

void TSkinButton::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      const bool enabled = Handle ? IsWindowEnabled(Handle) != FALSE : (Control && Control->Enabled());
      // The hot bit is set and repainted only once per entry. TrackMouseEvent is asked for on
      // every move so that WM_MOUSELEAVE arrives.
      if (enabled && !(MouseState & kMouseHot)) {
        MouseState |= kMouseHot;
        RepaintSkin();
      }
      if (Handle) {
        TRACKMOUSEEVENT t{};
        t.cbSize = sizeof t;
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = Handle;
        TrackMouseEvent(&t);
      }
      break;
    }
    case WM_MOUSELEAVE:
      // Leaving clears the pressed bit too, so a press dragged off the button and released
      // elsewhere raises no click.
      MouseState &= static_cast<std::uint8_t>(~(kMouseHot | kMousePressed));
      RepaintSkin();
      break;
    case WM_LBUTTONUP:
      // Only a release that follows a press taken by this hook clicks.
      if (MouseState & kMousePressed) {
        MouseState &= static_cast<std::uint8_t>(~kMousePressed);
        RepaintSkin();
        Click();
      }
      break;
    case WM_KEYDOWN:
      // The pressed frame shows while Space is held.
      if (m.WParam == VK_SPACE) {
        MouseState |= kMousePressed;
        RepaintSkin();
      }
      break;
    case WM_KEYUP:
      if (m.WParam == VK_SPACE) {
        MouseState &= static_cast<std::uint8_t>(~kMousePressed);
        RepaintSkin();
      }
      break;
    case WM_SETTEXT:
      PaintWindow(nullptr);
      break;
    case ui::CM_DIALOGKEY:
    case ui::CM_FOCUSCHANGED:
      RepaintSkin();
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

// Null when there is no skin data or the Buttons element has no picture; every draw method then
// returns without painting.
const TDataSkinButton* TSkinButton::ButtonsElement() const {
  const TDataSkinButton* e = SkinData ? SkinData->Buttons() : nullptr;
  return e && e->HasPicture() ? e : nullptr;
}

// Also stores Focused and Enabled in members, which SelectCaptionLook and FocusAround read later.
// It must therefore run before them in each draw. Without a window, Enabled comes from the Enabled
// property's text, so any text other than "true" counts as disabled.
TButtonState TSkinButton::ReadState() {
  if (Handle) {
    Focused = HoldsFocus();
    Enabled = !(GetWindowLongAW(Handle, GWL_STYLE) & WS_DISABLED);
  } else {
    Focused = false;
    Enabled = Control ? PropIsTrue(Control, "Enabled") : true;
  }
  TButtonState s;
  s.Focused = Focused;
  s.Enabled = Enabled;
  s.Hot = (MouseState & kMouseHot) != 0;
  s.Pressed = (MouseState & kMousePressed) != 0;
  return s;
}

std::wstring TSkinButton::CaptionText() const {
  if (Control) return base::GetStrProp(Control, "Caption");
  return Handle ? GetWindowTextAsString(Handle) : std::wstring();
}

// WorkBitmap is kept between draws and rebuilt only when the size changes. workDC_ stays selected
// until EndWork. Returns null when the bitmap or its DC cannot be made, and each caller then skips
// the draw.
HDC TSkinButton::BeginWork(const RECT& rect) {
  const int w = Width(rect), h = Height(rect);
  const SIZE have = BitmapSize(WorkBitmap.get());
  if (have.cx != w || have.cy != h) WorkBitmap = CreateDib24(w, h);
  if (!WorkBitmap) return nullptr;
  workDC_ = BitmapDC(WorkBitmap.get());
  if (!workDC_.Valid()) return nullptr;
  const HDC dc = workDC_.Handle();
  const RECT all{0, 0, w, h};
  // A window copies its parent's painting, a windowless control fills with the parent colour, and
  // the rest fill with the face colour.
  if (ParentBack && Handle)
    PaintParentBackground(Handle, dc);
  else if (ParentBack)
    FillParentColor(dc, all);
  else
    FillFaceColor(dc, all);
  return dc;
}

void TSkinButton::EndWork(HDC target, const RECT& rect) {
  const HDC dc = workDC_.Handle();
  // The font that SelectCaptionLook replaced goes back before the DC is released.
  if (oldFont_) {
    SelectObject(dc, oldFont_);
    oldFont_ = nullptr;
  }
  BitBlt(target, rect.left, rect.top, Width(rect), Height(rect), dc, 0, 0, SRCCOPY);
  // Replacing workDC_ releases the memory DC; the bitmap stays in WorkBitmap for the next draw.
  workDC_ = ui::TMemoryDC();
}

// Colour order: the control's font colour (or the skin's ButtonText colour for a bare window),
// then the skin's colour for this frame, then the button-shadow colour when disabled.
void TSkinButton::SelectCaptionLook(HDC dc, int frame) {
  const TDataSkinButton* e = SkinData ? SkinData->Buttons() : nullptr;
  HFONT font = nullptr;
  COLORREF colour = 0;
  if (Control) {
    font = Control->Font().Handle();
    colour = ui::ColorToRGB(Control->Font().Color());
  } else {
    if (Handle) font = reinterpret_cast<HFONT>(SendMessageW(Handle, WM_GETFONT, 0, 0));
    colour = static_cast<COLORREF>(ResolveWinColor(SkinData->Colours().ButtonText));
  }
  if (e) FrameColour(*e, frame, colour);
  if (!Enabled) colour = GetSysColor(COLOR_BTNSHADOW);
  if (font) {
    const HGDIOBJ old = SelectObject(dc, font);
    // Only the first replaced font is kept, so EndWork restores the DC's original one.
    if (!oldFont_) oldFont_ = old;
  }
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
}

// Draws 2 px outside the caption box, only when focused and the skin lacks xoNoFocusRect. It sets
// the text colour to black, so callers save and restore that colour around it.
void TSkinButton::FocusAround(HDC dc, const std::wstring&, const RECT& box, UINT) {
  if (!Focused || (SkinData && (SkinData->Options & Bit(TSkinOption::xoNoFocusRect)))) return;
  RECT r = box;
  InflateRect(&r, 2, 2);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawFocusRect(dc, &r);
}

void TSkinButton::DrawControl(HDC target, const RECT& rect) {
  const TDataSkinButton* e = ButtonsElement();
  if (!e || Width(rect) <= 0 || Height(rect) <= 0) return;
  const TButtonState state = ReadState();
  Text = CaptionText();
  const int frame = PushButtonFrame(state);
  const HDC dc = BeginWork(rect);
  if (!dc) return;
  const RECT all{0, 0, Width(rect), Height(rect)};
  DrawElementFrame(dc, all, e->Frame, frame, e);
  SelectCaptionLook(dc, frame);
  const std::wstring text = ButtonCaptionLines(Text);
  RECT box = all;
  InflateRect(&box, -2, -2);
  // DT_CALCRECT only measures, inside the box inset by 2 px; the caption is then centred from that
  // size.
  RECT measure = box;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure,
            DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT | DT_NOCLIP);
  RECT place{};
  place.left = box.left + (Width(box) - Width(measure)) / 2;
  // Example: a 100x30 button gives a 96x26 box; a 40x13 caption lands at left 2+(96-40)/2=30 and
  // top 2+(26-13)/2-1=7, one pixel above centre.
  place.top = box.top + (Height(box) - Height(measure)) / 2 - 1;
  place.right = place.left + Width(measure);
  place.bottom = place.top + Height(measure);
  const COLORREF textColour = GetTextColor(dc);
  FocusAround(dc, text, place, 0);
  SetTextColor(dc, textColour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
            TextDrawFlags(DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP));
  EndWork(target, rect);
}

// --- Glyph button ------------------------------------------------------------

void TSkinBitButton::DrawGlyphAndCaption(HDC dc, const RECT& client, int buttonFrame,
                                         const TButtonState& state, bool speed) {
  const base::TComponent* c = Control;
  // The glyph: a strip of NumGlyphs frames, or an image of an image list,
  // or the graphic the glyph property names.
  ui::TBitmap* glyph = nullptr;
  // An empty GlyphProperty means the control's own Glyph strip; only that strip is split into
  // NumGlyphs frames.
  const std::string glyphName =
      GlyphProperty.empty() ? std::string("Glyph") : std::string(GlyphProperty.begin(), GlyphProperty.end());
  if (c) glyph = dynamic_cast<ui::TBitmap*>(base::GetObjectProp(c, glyphName).Object);
  if (glyph && glyph->Empty()) glyph = nullptr;
  const ui::TImageList* images = c ? dynamic_cast<ui::TImageList*>(base::GetObjectProp(c, "Images").Component) : nullptr;
  // A graphic named by another property always counts as one frame.
  std::int64_t numGlyphs = GlyphProperty.empty() ? base::GetOrdProp(c, "NumGlyphs") : 1;
  if (numGlyphs < 1) numGlyphs = 1;
  const std::int64_t imageIndex = c && base::IsPublishedProp(c, "ImageIndex") ? base::GetOrdProp(c, "ImageIndex") : -1;
  const std::int64_t disabledIndex =
      c && base::IsPublishedProp(c, "DisabledIndex") ? base::GetOrdProp(c, "DisabledIndex") : -1;
  TGlyphLayoutInput in;
  in.ClientWidth = Width(client);
  in.ClientHeight = Height(client);
  if (glyph) {
    // For the own strip the glyph is one frame wide: a 64-wide strip of 4 glyphs is 16.
    in.GlyphWidth = GlyphProperty.empty() ? glyph->Width() / static_cast<int>(numGlyphs) : glyph->Width();
    in.GlyphHeight = glyph->Height();
  } else if (images && imageIndex != -1) {
    in.GlyphWidth = images->Width();
    in.GlyphHeight = images->Height();
  }
  in.Margin = c && base::IsPublishedProp(c, "Margin") ? static_cast<int>(base::GetOrdProp(c, "Margin")) : -1;
  in.Spacing = c && base::IsPublishedProp(c, "Spacing") ? static_cast<int>(base::GetOrdProp(c, "Spacing")) : 4;
  in.Layout = GlyphLayoutNamed(base::GetPropAsString(c, "Layout"));
  in.Centred = Lower(base::GetPropAsString(c, "Alignment")) == L"tacenter";
  const bool vertical = in.Layout == TGlyphLayout::Top || in.Layout == TGlyphLayout::Bottom;

  // For speed buttons, frames above 3 take the hot caption colour.
  SelectCaptionLook(dc, speed ? (buttonFrame > 3 ? kButtonHot : buttonFrame) : buttonFrame);
  const std::wstring text = ButtonCaptionLines(Text);
  if (!text.empty()) {
    RECT measure = client;
    InflateRect(&measure, -2, -2);
    // The caption is measured in the space left beside or below the glyph, less a 2 px gap, so the
    // layout can place both.
    if (vertical)
      measure.bottom -= in.GlyphHeight + 2;
    else
      measure.right -= in.GlyphWidth + 2;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_WORDBREAK);
    in.TextWidth = Width(measure);
    in.TextHeight = Height(measure);
  }
  const TGlyphLayoutResult at = LayoutGlyphAndCaption(in);

  if (glyph && GlyphProperty.empty()) {
    // Speed buttons choose from their button frame and Down, and glyph buttons from their state. A
    // strip too short for the choice gives frame 1.
    const int index = speed ? SpeedButtonGlyphFrame(buttonFrame, PropIsTrue(c, "Down"), static_cast<int>(numGlyphs))
                            : BitButtonGlyphFrame(state, static_cast<int>(numGlyphs));
    HBITMAP cut = nullptr;
    TOwnedBitmap frame = CutFrame(glyph->Canvas().Handle(), glyph->Width(), glyph->Height(),
                                  static_cast<int>(numGlyphs), index);
    cut = frame.get();
    if (cut && !state.Enabled) {
      GrayBitmap(cut);
      frame.release();
      frame.reset(cut);
    }
    if (frame) {
      // The key colour is the frame's bottom-left pixel.
      COLORREF key = 0;
      {
        const ui::TMemoryDC probe = BitmapDC(frame.get());
        // The row is the glyph's height minus one, at column 0.
        key = GetPixel(probe.Handle(), 0, in.GlyphHeight - 1);
      }
      const RECT place{at.GlyphX, at.GlyphY, at.GlyphX + in.GlyphWidth, at.GlyphY + in.GlyphHeight};
      DrawTransparentBitmap(dc, place, frame.get(), static_cast<TColor>(key));
    }
  } else if (glyph) {
    // Another property's graphic is copied whole and opaque.
    BitBlt(dc, at.GlyphX, at.GlyphY, glyph->Width(), glyph->Height(), glyph->Canvas().Handle(), 0, 0, SRCCOPY);
  } else if (images && imageIndex != -1) {
    // A disabled button uses DisabledIndex when it is set. Otherwise it draws ImageIndex and
    // passes Enabled=false to the image list's Draw.
    const std::int64_t index = state.Enabled || disabledIndex == -1 ? imageIndex : disabledIndex;
    images->Draw(dc, at.GlyphX, at.GlyphY, static_cast<int>(index), state.Enabled);
  }

  UINT flags = DT_WORDBREAK;
  if (in.Layout == TGlyphLayout::Right) flags |= DT_RIGHT;
  if (vertical) flags |= DT_CENTER;
  RECT place{at.TextX, at.TextY, at.TextX + in.TextWidth, at.TextY + in.TextHeight};
  const COLORREF textColour = GetTextColor(dc);
  // The focus rectangle is drawn only when there is a caption to surround.
  if (!text.empty()) FocusAround(dc, text, place, flags);
  SetTextColor(dc, textColour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, TextDrawFlags(flags | DT_NOCLIP));
}

// Same steps as the push button, but the caption goes through DrawGlyphAndCaption with the glyph.
void TSkinBitButton::DrawControl(HDC target, const RECT& rect) {
  const TDataSkinButton* e = ButtonsElement();
  if (!e || Width(rect) <= 0 || Height(rect) <= 0) return;
  const TButtonState state = ReadState();
  Text = CaptionText();
  const int frame = PushButtonFrame(state);
  const HDC dc = BeginWork(rect);
  if (!dc) return;
  const RECT all{0, 0, Width(rect), Height(rect)};
  DrawElementFrame(dc, all, e->Frame, frame, e);
  DrawGlyphAndCaption(dc, all, frame, state, false);
  EndWork(target, rect);
}

// --- Speed button ------------------------------------------------------------

TSkinSpeedButton::~TSkinSpeedButton() { OldWindowProc.Remove(); }

void TSkinSpeedButton::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                   ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinButton::InitControl(skinForm, skinData, changeColor, formCanvas);
  // With Handle null, ReadState takes the windowless path and painting goes through PaintWindow on
  // the parent's DC.
  Overlay = Control;
  Handle = nullptr;
}

bool TSkinSpeedButton::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      if (m.WParam && Control) {
        // On failure the skin switches off for this button, the error is logged, and the message
        // goes to the original procedure so the button paints itself.
        try {
          DrawSpeedButton(reinterpret_cast<HDC>(m.WParam), RECT{0, 0, Control->Width(), Control->Height()});
        } catch (const std::exception& e) {
          // The button paints itself from now on.
          SkinEnabled = false;
          LogControlFailure(L"TSkinSpeedButton: " + ui::ExceptionMessage(e));
          CallPrevious(m);
        }
      }
      // Paint is always reported as handled, even when there was no DC to draw on.
      m.Result = 1;
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The button's own handlers may free it, and this object with it.
      const std::shared_ptr<bool> alive = Alive();
      CallPrevious(m);
      // Nothing may be touched once the flag reports the object gone.
      if (!*alive) return false;
      MouseState |= kMousePressed;
      PaintWindow(nullptr);
      return false;
    }
    case WM_LBUTTONUP:
      // Unlike the other cases here, the release is let through; AfterMessage then clears the
      // pressed bit.
      return true;
    default:
      return TSkinButton::BeforeMessage(m);
  }
}

void TSkinSpeedButton::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case ui::CM_MOUSEENTER:
      MouseState |= kMouseHot;
      PaintWindow(nullptr);
      break;
    case ui::CM_MOUSELEAVE:
      MouseState &= static_cast<std::uint8_t>(~(kMouseHot | kMousePressed));
      if (Control && Control->Visible()) PaintWindow(nullptr);
      break;
    case WM_LBUTTONUP:
      MouseState &= static_cast<std::uint8_t>(~kMousePressed);
      PaintWindow(nullptr);
      break;
    case WM_KEYUP:
    case WM_KEYDOWN:
      if (m.WParam == VK_SPACE) {
        if (m.Msg == WM_KEYDOWN)
          MouseState |= kMousePressed;
        else
          MouseState &= static_cast<std::uint8_t>(~kMousePressed);
        PaintWindow(nullptr);
      }
      break;
    case WM_NCDESTROY:
    // The hook comes off both when the window is destroyed and when asked.
    case kReleaseHook:
      OldWindowProc.Remove();
      break;
    case ui::CM_ENABLEDCHANGED:
    case ui::CM_FOCUSCHANGED:
    case WM_ENABLE:
    case WM_MOUSEMOVE:
      // Ignored so the base hook does not repaint or track the mouse for them. The hot bit comes
      // from CM_MOUSEENTER instead.
      break;
    default:
      TSkinButton::AfterMessage(m);
      break;
  }
}

// Draws on the parent's client DC, moved to the control's position and clipped to its size.
// SaveDC/RestoreDC undo the origin and clip. On failure the skin switches off and Invalidate lets
// the control repaint itself.
void TSkinSpeedButton::PaintWindow(HDC) {
  if (!Control || !Control->Visible()) return;
  auto* parent = Control->Parent();
  if (!parent || !parent->HandleAllocated()) return;
  const ui::TClientDC dc(parent->Handle());
  if (!dc.Handle()) return;
  const int saved = SaveDC(dc.Handle());
  SetViewportOrgEx(dc.Handle(), Control->Left(), Control->Top(), nullptr);
  IntersectClipRect(dc.Handle(), 0, 0, Control->Width(), Control->Height());
  try {
    DrawSpeedButton(dc.Handle(), RECT{0, 0, Control->Width(), Control->Height()});
  } catch (const std::exception& e) {
    SkinEnabled = false;
    LogControlFailure(L"TSkinSpeedButton: " + ui::ExceptionMessage(e));
    Control->Invalidate();
  }
  RestoreDC(dc.Handle(), saved);
}

void TSkinSpeedButton::DrawSpeedButton(HDC target, const RECT& rect) {
  const TDataSkinButton* e = ButtonsElement();
  // Painting blocks re-entry while a draw is under way. TGuard clears it on every exit, including
  // an exception.
  if (Painting || !e) return;
  if (Width(rect) <= 0 || Height(rect) <= 0) return;
  struct TGuard {
    bool& flag;
    explicit TGuard(bool& f) : flag(f) { flag = true; }
    ~TGuard() { flag = false; }
  } guard(Painting);
  TButtonState state = ReadState();
  Text = CaptionText();
  const bool down = PropIsTrue(Control, "Down");
  const int frame = SpeedButtonFrame(state, down);
  const HDC dc = BeginWork(rect);
  if (!dc) return;
  const RECT all{0, 0, Width(rect), Height(rect)};
  const bool flat = PropIsTrue(Control, "Flat");
  // A flat button draws the strip frame only when hot or pressed, and otherwise shows just the
  // background.
  if (!flat || frame == kButtonPressed || frame == kButtonHot) DrawElementFrame(dc, all, e->Frame, frame, e);
  DrawGlyphAndCaption(dc, all, frame, state, true);
  EndWork(target, rect);
}

// --- Drop-down menu button -----------------------------------------------------

void TSkinMenuButton::DrawControl(HDC target, const RECT& rect) {
  const TDataSkinButton* e = ButtonsElement();
  if (!e || Width(rect) <= 0 || Height(rect) <= 0) return;
  const TButtonState state = ReadState();
  Text = CaptionText();
  const int frame = MenuButtonFrame(state);
  const HDC dc = BeginWork(rect);
  if (!dc) return;
  const int w = Width(rect), h = Height(rect);
  const RECT all{0, 0, w, h};
  DrawElementFrame(dc, all, e->Frame, frame, e);
  SelectCaptionLook(dc, frame);
  // The right 16 px are kept for the arrow and left out of the caption's width.
  constexpr int kArrow = 16;
  const std::wstring text = ButtonCaptionLines(Text);
  RECT measure{0, 0, std::max(0, w - kArrow), h};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_WORDBREAK);
  RECT place{};
  // Example: width 100 with a 40-wide caption gives left (100-16-40)/2+2=24.
  place.left = (w - kArrow - Width(measure)) / 2 + 2;
  place.top = (h - Height(measure) + 1) / 2;
  place.right = place.left + Width(measure);
  place.bottom = place.top + Height(measure);
  const COLORREF textColour = GetTextColor(dc);
  FocusAround(dc, text, place, 0);
  SetTextColor(dc, textColour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, TextDrawFlags(DT_WORDBREAK | DT_NOCLIP));
  // The drop-down arrow.
  const COLORREF arrow = GetSysColor(state.Enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
  const int y = h / 2 + 2;
  // A downward triangle: a 6 px top edge at y-3 and its tip at y. For a 100x30 button, y is 17,
  // giving points (88,17), (85,14) and (91,14).
  const POINT points[3] = {{w - 12, y}, {w - 15, y - 3}, {w - 9, y - 3}};
  const ui::TOwnedBrush brush(CreateSolidBrush(arrow));
  const ui::TOwnedPen pen(CreatePen(PS_SOLID, 1, arrow));
  const HGDIOBJ oldBrush = SelectObject(dc, brush.get());
  const HGDIOBJ oldPen = SelectObject(dc, pen.get());
  Polygon(dc, points, 3);
  // The old pen and brush go back before the owning objects delete theirs at scope end.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  EndWork(target, rect);
}

}  // namespace skin
