/*
 * Paints check boxes and radio buttons from the Buttons element's CheckButton and RadioButton
 * strips. Initialisation decides, and stores in NoForward, whether the skin paints the whole
 * control (a framework control whose skin has the strip) or only stamps the mark over what the
 * window painted itself (raw windows). BeforeMessage takes WM_PAINT and WM_PRINT for whole
 * painting and erases with the parent's background when asked. AfterMessage repaints after clicks
 * and check changes. DrawControl works out a frame from the button state and the control's
 * published properties, and DrawMarkAndCaption draws it; TSkinObjImage instead copies strip frames
 * into a control's own glyph bitmap.
 */
#include "skin/engine/controls/check_skins.h"

#include <algorithm>
#include <cwctype>

#include "base/properties/properties.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/gdi/gdi_handles.h"
#include "skin/gdi/win_color.h"
#include "ui/graphics/bitmap.h"
#include "ui/win_control.h"

namespace skin {

namespace {

// Control Tag value that asks for the parent's background under the control; WantsParentBack
// checks it alongside the xoTransparent skin option.
constexpr std::intptr_t kParentBackTag = 5555;
// Two further message numbers that MarkAfter treats like BM_SETCHECK: each one triggers a repaint.
constexpr UINT kCheckRepaint1 = 0xB01B;
constexpr UINT kCheckRepaint2 = 0xB0D0;

int Height(const RECT& r) { return r.bottom - r.top; }

// Lower-cases each character, so a published Checked value of "True" or "TRUE" compares equal to
// L"true".
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

bool WantsParentBack(const TSkinControl& s) {
  return (s.Control && s.Control->Tag == kParentBackTag) ||
         (s.SkinData && (s.SkinData->Options & Bit(TSkinOption::xoTransparent)));
}

// Returns null, leaving frames untouched, when there is no skin data, no Buttons element or no
// CheckBitmap; otherwise frames is at least 1, so a CheckButtonFrame of 0 gives one frame rather
// than a division by zero.
HBITMAP CheckStrip(const TSkinData* data, int& frames) {
  const TDataSkinButton* e = data ? data->Buttons() : nullptr;
  if (!e || !e->CheckBitmap) return nullptr;
  frames = std::max(1, e->CheckButtonFrame);
  return e->CheckBitmap.get();
}

// Same as CheckStrip for the RadioButton strip and its RadioButtonFrame count.
HBITMAP RadioStrip(const TSkinData* data, int& frames) {
  const TDataSkinButton* e = data ? data->Buttons() : nullptr;
  if (!e || !e->RadioBitmap) return nullptr;
  frames = std::max(1, e->RadioButtonFrame);
  return e->RadioBitmap.get();
}

// The mark at the left (or, with BS_LEFTTEXT, the right) edge and, when the
// skin paints the whole control, the background and the caption beside it.
void DrawMarkAndCaption(TSkinControl& s, HDC dc, const RECT& rect, HBITMAP strip, int frames, int frame,
                        bool parentBack) {
  // Example: a 52×13 strip of 4 frames gives a 13×13 mark; in a 20-high rect its top is rect.top +
  // 3 (7 / 2 rounded down), so it sits centred vertically.
  const SIZE size = BitmapSize(strip);
  const int markW = size.cx / std::max(1, frames), markH = size.cy;
  const bool leftText = (s.GetWindowLongAW(s.Handle, GWL_STYLE) & BS_LEFTTEXT) != 0;
  const int top = rect.top + (Height(rect) - markH) / 2;
  const int left = leftText ? rect.right - markW : rect.left;
  const RECT mark{left, top, left + markW, top + markH};
  // The caption takes the rest of the rect on the side away from the mark, with a 2-pixel gap.
  RECT captionBox = rect;
  if (leftText)
    captionBox.right = mark.left - 2;
  else
    captionBox.left = mark.right + 2;
  // With NoForward zero the window has painted itself and only the mark is stamped over it; with
  // it set the face colour goes down first (unless the parent's background shows through) and the
  // caption is drawn here as well.
  const bool whole = s.NoForward != 0;
  if (whole && !parentBack) s.FillFaceColor(dc, rect);
  DrawFrameKeyed(dc, mark, frames, frame, strip);
  if (!whole) return;

  // The font, colours and mode chosen below are set on the caller's DC, so its state is saved here
  // and restored at the end.
  const int saved = SaveDC(dc);
  // Stored in the shared Text member: a framework control gives its published Caption, a raw
  // window its window text.
  s.Text = s.Control ? base::GetStrProp(s.Control, "Caption") : s.GetWindowTextAsString(s.Handle);
  const bool enabled = !(s.GetWindowLongAW(s.Handle, GWL_STYLE) & WS_DISABLED);
  HFONT font = nullptr;
  COLORREF colour = GetSysColor(COLOR_BTNTEXT);
  if (s.Control) {
    font = s.Control->Font().Handle();
    colour = ui::ColorToRGB(s.Control->Font().Color());
  } else {
    font = reinterpret_cast<HFONT>(SendMessageW(s.Handle, WM_GETFONT, 0, 0));
  }
  // A disabled control's caption uses the button-shadow system colour whatever its font colour is.
  if (!enabled) colour = GetSysColor(COLOR_BTNSHADOW);
  if (font) SelectObject(dc, font);
  SetTextColor(dc, colour);
  if (s.SkinData) SetBkColor(dc, static_cast<COLORREF>(ResolveWinColor(s.SkinData->Colours().ButtonFace)));
  SetBkMode(dc, TRANSPARENT);
  UINT flags = DT_WORDBREAK | DT_EXPANDTABS;
  // Right-to-left reading and right alignment apply only when the mark is on the right and the
  // framework control reads right to left.
  if (leftText && s.Control && s.Control->UseRightToLeftReading()) flags |= DT_RTLREADING | DT_RIGHT;
  // Measured first with DT_CALCRECT so the wrapped block can be centred vertically: a 16-high
  // block in a 20-high box starts 2 pixels down.
  RECT measure = captionBox;
  DrawTextW(dc, s.Text.c_str(), static_cast<int>(s.Text.size()), &measure, flags | DT_CALCRECT);
  RECT place = captionBox;
  place.top = captionBox.top + (Height(captionBox) - Height(measure)) / 2;
  place.bottom = place.top + Height(measure);
  // The focus rectangle goes around the placed text, only while this window has focus and the
  // caption is not empty.
  if (GetFocus() == s.Handle && !s.Text.empty()) s.DrawTextFocusRect(dc, flags, place);
  DrawTextW(dc, s.Text.c_str(), static_cast<int>(s.Text.size()), &place, s.TextDrawFlags(flags));
  RestoreDC(dc, saved);
}

// The messages both mark buttons answer before the control's own procedure.
bool MarkBefore(TSkinControl& s, ui::TMessage& m, bool parentBack) {
  // In whole mode a DC in WParam (as WM_PRINT passes one) is painted directly, otherwise the
  // update region goes through BeginPaint and EndPaint; returning false ends the message here,
  // true leaves it to the rest of the chain. Erasing is taken over only for a parent background,
  // answering 1 so the window counts it as done.
  switch (m.Msg) {
    case WM_PAINT:
    case WM_PRINT:
      if (s.NoForward) {
        if (m.WParam) {
          s.PaintWindow(reinterpret_cast<HDC>(m.WParam));
        } else {
          PAINTSTRUCT ps{};
          const HDC dc = BeginPaint(s.Handle, &ps);
          s.PaintWindow(dc);
          EndPaint(s.Handle, &ps);
        }
        m.Result = 0;
        return false;
      }
      return true;
    case WM_ERASEBKGND:
      if (parentBack) {
        s.HandleEraseBkgnd(m);
        m.Result = 1;
        return false;
      }
      return true;
    default:
      return true;
  }
}

// True when the message was one of the repaint triggers.
bool MarkAfter(TSkinControl& s, const ui::TMessage& m) {
  // After a check change, a press, release or double click, or either repaint message, the skin
  // repaints and the caller skips the base AfterMessage for that message.
  switch (m.Msg) {
    case BM_SETCHECK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case kCheckRepaint1:
    case kCheckRepaint2:
      s.RepaintSkin();
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- Check box -------------------------------------------------------------------

void TSkinCheckBox::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  int frames = 0;
  // Whole painting only for a framework control whose skin has a check strip; CheckState starts at
  // 0 so the DataField rule in DrawControl stays off until a BM_SETCHECK arrives.
  NoForward = (Control && CheckStrip(SkinData, frames)) ? 1 : 0;
  ParentBack = WantsParentBack(*this);
  CheckState = 0;
}

void TSkinCheckBox::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                             ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  // Raw windows always keep their own painting; the skin only stamps the mark over it.
  NoForward = 0;
  ParentBack = WantsParentBack(*this);
  CheckState = 0;
}

bool TSkinCheckBox::BeforeMessage(ui::TMessage& m) {
  // The base sees the message first; if it ends the message there, the mark rules never see it.
  if (!TSkinControl::BeforeMessage(m)) return false;
  return MarkBefore(*this, m, ParentBack);
}

void TSkinCheckBox::AfterMessage(ui::TMessage& m) {
  // WParam + 1 maps BST_UNCHECKED 0 to 1, BST_CHECKED 1 to 2 and BST_INDETERMINATE 2 to 3; it is
  // recorded before the repaint MarkAfter triggers, so the new state is drawn.
  if (m.Msg == BM_SETCHECK) CheckState = static_cast<int>(m.WParam) + 1;
  if (!MarkAfter(*this, m)) TSkinControl::AfterMessage(m);
}

void TSkinCheckBox::DrawControl(HDC dc, const RECT& rect) {
  int frames = 1;
  const HBITMAP strip = CheckStrip(SkinData, frames);
  // Without a strip, clearing NoForward hands painting back to the window from then on.
  if (!strip) {
    NoForward = 0;
    return;
  }
  const LRESULT state = SendMessageW(Handle, BM_GETSTATE, 0, 0);
  TMarkState s;
  // Base frame in rising precedence: window state (1 unchecked, 2 checked), then a published State
  // mapped by CheckStateFrame when that gives non-zero, else a published Checked compared with
  // "true"; a DataField control with a recorded BM_SETCHECK uses that value (3 becomes 4), and a
  // DataBinding property forces 1 last.
  s.Base = (state & BST_CHECKED) ? 2 : 1;
  if (Control) {
    if (base::IsPublishedProp(Control, "State")) {
      if (const int f = CheckStateFrame(base::GetPropAsString(Control, "State"))) s.Base = f;
    } else if (base::IsPublishedProp(Control, "Checked")) {
      s.Base = Lower(base::GetPropAsString(Control, "Checked")) == L"true" ? 2 : 1;
    }
    if (base::IsPublishedProp(Control, "DataField") && CheckState != 0) s.Base = CheckState == 3 ? 4 : CheckState;
    if (base::IsPublishedProp(Control, "DataBinding")) s.Base = 1;
  }
  s.Disabled = (GetWindowLongAW(Handle, GWL_STYLE) & WS_DISABLED) != 0;
  // Disabled and indeterminate stay apart from Base; CheckMarkFrame combines them with the strip's
  // frame count into the frame drawn.
  s.Indeterminate = (state & BST_INDETERMINATE) != 0;
  DrawMarkAndCaption(*this, dc, rect, strip, frames, CheckMarkFrame(s, frames), ParentBack);
}

// --- Radio button ------------------------------------------------------------------

void TSkinRadioButton::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                   ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  int frames = 0;
  // Same rule as the check box: whole painting only for a framework control with a radio strip;
  // radio buttons keep no CheckState.
  NoForward = (Control && RadioStrip(SkinData, frames)) ? 1 : 0;
  ParentBack = WantsParentBack(*this);
}

void TSkinRadioButton::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                                ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  NoForward = 0;
  ParentBack = WantsParentBack(*this);
}

bool TSkinRadioButton::BeforeMessage(ui::TMessage& m) {
  if (!TSkinControl::BeforeMessage(m)) return false;
  return MarkBefore(*this, m, ParentBack);
}

void TSkinRadioButton::AfterMessage(ui::TMessage& m) {
  if (!MarkAfter(*this, m)) TSkinControl::AfterMessage(m);
}

void TSkinRadioButton::DrawControl(HDC dc, const RECT& rect) {
  int frames = 1;
  const HBITMAP strip = RadioStrip(SkinData, frames);
  if (!strip) {
    NoForward = 0;
    return;
  }
  TMarkState s;
  // BM_GETCHECK gives the base frame (1 unchecked, 2 checked); a published Checked property
  // overrides it, and RadioMarkFrame adds the disabled state.
  s.Base = (SendMessageW(Handle, BM_GETCHECK, 0, 0) & BST_CHECKED) ? 2 : 1;
  if (Control && base::IsPublishedProp(Control, "Checked"))
    s.Base = Lower(base::GetPropAsString(Control, "Checked")) == L"true" ? 2 : 1;
  s.Disabled = (GetWindowLongAW(Handle, GWL_STYLE) & WS_DISABLED) != 0;
  DrawMarkAndCaption(*this, dc, rect, strip, frames, RadioMarkFrame(s, frames), ParentBack);
}

// --- Glyph strips for controls that draw their own marks -----------------------------

void TSkinObjImage::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool,
                                ui::TCanvas* formCanvas) {
  // Fills in the fields directly rather than through the base InitControl, takes the handle only
  // if one exists, registers with the form, then writes the glyphs.
  if (Initialized) return;
  SkinData = skinData;
  SkinForm = skinForm;
  FormCanvas = formCanvas;
  Control = base::As<ui::TControl>(Owner());
  if (auto* windowed = base::As<ui::TWinControl>(Control); windowed && windowed->HandleAllocated())
    Handle = windowed->Handle();
  if (SkinForm) SkinForm->AddControl(this);
  ApplyGlyphs();
  Initialized = true;
  State = kControlRunning;
}

// Each skin change recuts the glyph bitmap from the new strip.
void TSkinObjImage::SkinChanged() { ApplyGlyphs(); }

void TSkinObjImage::RestoreControl() {
  if (!Control) return;
  // Undoes ApplyGlyphs per kind: check and radio items turn custom glyphs off, a Properties.Glyph
  // control has its bitmap cleared, kind 0 changes nothing.
  if (GlyphKind == 1 || GlyphKind == 2) {
    base::SetPropByName(Control, "UseCustomGlyphs", L"false");
  } else if (GlyphKind == 3) {
    const base::TObjectRef properties = base::GetObjectProp(Control, "Properties");
    if (properties.Component)
      if (auto* glyph = dynamic_cast<ui::TBitmap*>(base::GetObjectProp(properties.Component, "Glyph").Object))
        glyph->Clear();
  }
}

void TSkinObjImage::ApplyGlyphs() {
  if (!Control) return;
  int frames = 1;
  // Kind 2 takes the radio strip, every other kind the check strip; without a strip the control's
  // glyphs stay as they are.
  const HBITMAP strip = GlyphKind == 2 ? RadioStrip(SkinData, frames) : CheckStrip(SkinData, frames);
  if (!strip) return;
  ui::TBitmap* target = nullptr;
  if (GlyphKind == 3) {
    const base::TObjectRef properties = base::GetObjectProp(Control, "Properties");
    if (properties.Component)
      target = dynamic_cast<ui::TBitmap*>(base::GetObjectProp(properties.Component, "Glyph").Object);
  } else {
    target = dynamic_cast<ui::TBitmap*>(base::GetObjectProp(Control, "CustomGlyphs").Object);
  }
  if (!target) return;
  // Whole frames of the skin's strip in the order the control takes them:
  // six for a radio-group item, the strip's own frames otherwise.
  const SIZE size = BitmapSize(strip);
  const int frameW = size.cx / std::max(1, frames);
  // Example: a 52-wide strip of 4 frames gives 13-wide frames; a radio-group item gets a 78-wide
  // bitmap whose frames 4 and 5 repeat the last strip frame (source x 39) through the std::min
  // clamp, while a check item gets exactly 4.
  const int count = GlyphKind == 2 ? 6 : frames;
  target->SetSize(frameW * count, size.cy);
  const ui::TMemoryDC from = BitmapDC(strip);
  if (!from.Valid()) return;
  for (int i = 0; i < count; ++i)
    BitBlt(target->Canvas().Handle(), i * frameW, 0, frameW, size.cy, from.Handle(),
           std::min(i, frames - 1) * frameW, 0, SRCCOPY);
  // Kinds 1 and 2 also get their transparent colour set, and UseCustomGlyphs is written false
  // before true so the property passes through a change even when it was already true.
  if (GlyphKind != 3) {
    base::SetPropByName(Control, "transparentcolor", L"$00FF00FF");
    base::SetPropByName(Control, "UseCustomGlyphs", L"false");
    base::SetPropByName(Control, "UseCustomGlyphs", L"true");
  }
}

}  // namespace skin
