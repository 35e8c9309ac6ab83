/*
 * Implements the glyph that both button kinds share and the two buttons that draw it.
 * TButtonGlyph::DrawButton measures the caption, asks CalcButtonLayout for the positions, draws
 * the glyph frame for the state through Draw, then draws the caption. TBitBtn turns the system
 * push button into an owner-drawn one and paints in DrawItem from the item state the system
 * reports. TSpeedButton paints itself in Paint from its own press and down state. Speed buttons of
 * one parent with the same GroupIndex keep their down state and AllowAllUp in step through SetDown
 * and UpdateExclusive.
 */
#include "ui/controls/buttons.h"

#include <algorithm>

#include "ui/graphics/canvas.h"

namespace ui {

namespace {

// Names in TButtonLayout order, so an enumerator's value indexes its name.
const std::vector<std::wstring> kLayouts{L"blGlyphLeft", L"blGlyphRight", L"blGlyphTop", L"blGlyphBottom"};

// Glyph, NumGlyphs, Layout, Margin and Spacing of a control whose glyph is
// reached through `glyph` and whose setters repaint it.
template <class C>
void DefineGlyphProperties(TPropertyList& list) {
  // Glyph has no setter; the reference points at the control's own bitmap, so the const of the
  // getter's control is cast away.
  list.Object<C>("Glyph", [](const C& c) {
    return TObjectRef{nullptr, const_cast<TBitmap*>(&c.ButtonGlyph().Glyph())};
  });
  list.template Integer<C>("NumGlyphs", [](const C& c) { return c.NumGlyphs(); },
                           [](C& c, std::int64_t v) { c.SetNumGlyphs(static_cast<int>(v)); });
  list.template Enumeration<C, TButtonLayout>("Layout", kLayouts, [](const C& c) { return c.Layout(); },
                                              [](C& c, TButtonLayout v) { c.SetLayout(v); });
  list.template Integer<C>("Margin", [](const C& c) { return c.Margin(); },
                           [](C& c, std::int64_t v) { c.SetMargin(static_cast<int>(v)); });
  list.template Integer<C>("Spacing", [](const C& c) { return c.Spacing(); },
                           [](C& c, std::int64_t v) { c.SetSpacing(static_cast<int>(v)); });
}

}  // namespace

// --- Glyph ------------------------------------------------------------------

void TButtonGlyph::Draw(HDC dc, int x, int y, TButtonState state) const {
  // Without a bitmap nothing is drawn; FrameWidth and FrameHeight are 0 then anyway.
  if (glyph_.Empty()) return;
  const int w = FrameWidth(), h = FrameHeight();
  // The state's enumerator value is the frame index (up 0, disabled 1, down 2, exclusive 3); a
  // frame the strip lacks falls back to frame 0.
  int frame = static_cast<int>(state);
  // NumGlyphs is clamped to at least 1, so greying applies only to a strip of one frame, which has
  // no disabled frame.
  const bool greyed = state == TButtonState::bsDisabled && numGlyphs_ < 2;
  if (frame >= numGlyphs_) frame = 0;
  // Pixels of this colour are left out both by TransparentBlt and by the greyed loops below.
  const COLORREF key = glyph_.EffectiveTransparentColor();
  // Canvas() is not const, hence the cast; the bitmap is only read from.
  TBitmap& source = const_cast<TBitmap&>(glyph_);
  HDC src = source.Canvas().Handle();
  if (!greyed) {
    // Example: a strip of 3 frames 16 px wide draws the down state from x 32 to 48.
    TransparentBlt(dc, x, y, w, h, src, frame * w, 0, w, h, key);
    return;
  }
  // No disabled frame: an embossed outline of the first frame, the way the
  // system draws disabled pictures.
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // The highlight pass runs first, one pixel right and down; the shadow pass then covers it at the
  // original place, so only the lower right edges stay light.
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      if (GetPixel(src, px, py) == key) continue;
      SetPixel(dc, x + px + 1, y + py + 1, light);
    }
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      if (GetPixel(src, px, py) == key) continue;
      SetPixel(dc, x + px, y + py, shadow);
    }
}

RECT TButtonGlyph::DrawButton(TCanvas& canvas, const RECT& client, const std::wstring& caption,
                              TButtonState state, bool enabled) const {
  TButtonLayoutInput in;
  in.ClientWidth = RectWidth(client);
  in.ClientHeight = RectHeight(client);
  in.GlyphWidth = FrameWidth();
  in.GlyphHeight = FrameHeight();
  if (!caption.empty()) {
    // DT_CALCRECT only measures; calc gets the single-line size of the caption, starting from the
    // client width.
    RECT calc{0, 0, in.ClientWidth, 0};
    canvas.DrawText(calc, caption, DT_CALCRECT | DT_SINGLELINE);
    in.TextWidth = RectWidth(calc);
    in.TextHeight = RectHeight(calc);
  }
  in.Layout = Layout;
  in.Margin = Margin;
  in.Spacing = Spacing;
  const TButtonLayoutResult out = CalcButtonLayout(in);
  // Layout positions are relative to `client`, hence the offsets; Draw returns at once for an
  // empty bitmap.
  Draw(canvas.Handle(), client.left + out.GlyphPos.X, client.top + out.GlyphPos.Y, state);
  RECT text{client.left + out.TextBounds.Left, client.top + out.TextBounds.Top,
            client.left + out.TextBounds.Right, client.top + out.TextBounds.Bottom};
  if (!caption.empty()) {
    canvas.Brush.Style = TBrushStyle::bsClear;
    // A disabled caption is drawn twice, in highlight one pixel right and down, then in shadow in
    // place, like the greyed glyph.
    if (!enabled) {
      RECT lit = text;
      OffsetRect(&lit, 1, 1);
      canvas.Font.SetColor(clBtnHighlight);
      canvas.DrawText(lit, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      canvas.Font.SetColor(clBtnShadow);
    }
    canvas.DrawText(text, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // Returned also without a caption, then as an empty rectangle at the layout's text position.
  return text;
}

// --- Glyph button -----------------------------------------------------------

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetNumGlyphs(int n) {
  glyph_.SetNumGlyphs(n);
  // Each setter repaints, since the layout is worked out again at every paint.
  Invalidate();
}
void TBitBtn::SetLayout(TButtonLayout v) {
  glyph_.Layout = v;
  Invalidate();
}
void TBitBtn::SetMargin(int v) {
  glyph_.Margin = v;
  Invalidate();
}
void TBitBtn::SetSpacing(int v) {
  glyph_.Spacing = v;
  Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  // Whatever button type the base class chose is replaced by owner drawing, so the system's draw
  // requests arrive here as CN_DRAWITEM.
  p.Style = (p.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TBitBtn::WndProc(TMessage& m) {
  switch (m.Msg) {
    case BM_SETSTYLE:
      // Becoming the default button must not turn us into a plain push
      // button: keep owner drawing and just repaint the thicker frame.
      m.WParam = BS_OWNERDRAW;
      break;
    case CN_DRAWITEM:
      // Result TRUE reports the item as drawn, and the message does not reach the base class.
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
      m.Result = TRUE;
      return;
    case WM_LBUTTONDBLCLK:
      // Owner-drawn buttons report a double click as such; a glyph button
      // counts it as a second press.
      m.Msg = WM_LBUTTONDOWN;
      break;
    default:
      break;
  }
  TButton::WndProc(m);
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool focused = item.itemState & ODS_FOCUS;
  const bool enabled = !(item.itemState & ODS_DISABLED);
  // A focused button is drawn with the default button's dark frame as well.
  const bool isDefault = Default() || focused;
  TCanvas canvas(item.hDC);
  canvas.Font.Assign(Font());
  RECT r = item.rcItem;
  canvas.Brush.Color = Color();
  canvas.FillRect(r);
  if (isDefault) {
    canvas.Brush.Color = clWindowText;
    canvas.FrameRect(r);
    // The frame takes one pixel, so the push face is drawn inside it.
    InflateRect(&r, -1, -1);
  }
  // Pressed, the face is flat and gets a shadow outline instead of the raised 3D edge.
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
  if (pressed) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(r);
  }
  RECT face = r;
  InflateRect(&face, -2, -2);
  // The pressed content moves one pixel right and down so that it seems to sink.
  if (pressed) OffsetRect(&face, 1, 1);
  const TButtonState state = !enabled ? TButtonState::bsDisabled : pressed ? TButtonState::bsDown : TButtonState::bsUp;
  glyph_.DrawButton(canvas, face, Caption(), state, enabled);
  if (focused) {
    RECT f = r;
    // The focus rectangle lies 3 px inside the frame.
    InflateRect(&f, -3, -3);
    canvas.DrawFocusRect(f);
  }
}

void TBitBtn::DefineProperties(TPropertyList& list) const {
  TButton::DefineProperties(list);
  DefineGlyphProperties<TBitBtn>(list);
}

// --- Speed button -----------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 23, 22);
  // The click comes from our own button-up handling (it must respect Down).
  clickEvents_ = false;
}

void TSpeedButton::SetNumGlyphs(int n) {
  glyph_.SetNumGlyphs(n);
  Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout v) {
  glyph_.Layout = v;
  Invalidate();
}
void TSpeedButton::SetMargin(int v) {
  glyph_.Margin = v;
  Invalidate();
}
void TSpeedButton::SetSpacing(int v) {
  glyph_.Spacing = v;
  Invalidate();
}
void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  Invalidate();
}
void TSpeedButton::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}
void TSpeedButton::SetAllowAllUp(bool v) {
  allowAllUp_ = v;
  // Hands the new AllowAllUp on to the other buttons of the group.
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int v) {
  groupIndex_ = v;
  // SetDown runs after groupIndex_ is 0, where it forces false, so leaving a group always lifts
  // the button.
  if (v == 0) SetDown(false);
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
  // A button outside any group can never be down.
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  // The one down button of a group that must keep one down stays down.
  if (!v && !allowAllUp_ && down_) {
    bool otherDown = false;
    if (Parent())
      for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = As<TSpeedButton>(Parent()->Controls(i)); b && b != this && b->groupIndex_ == groupIndex_ && b->down_)
          otherDown = true;
    // No other button of the group is down: the request is ignored and this one stays down.
    if (!otherDown) return;
  }
  down_ = v;
  // Going down lifts the others of the group; going up touches only this button.
  if (v) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* b = As<TSpeedButton>(Parent()->Controls(i));
    if (!b || b == this || b->groupIndex_ != groupIndex_) continue;
    // Every other button of the group takes this button's AllowAllUp, so the group agrees on it.
    b->allowAllUp_ = allowAllUp_;
    if (down_ && b->down_) {
      // Others are lifted directly, not through SetDown, which in a group without AllowAllUp could
      // refuse.
      b->down_ = false;
      b->Invalidate();
    }
  }
}

void TSpeedButton::WndProc(TMessage& m) {
  const auto inherited = [this](TMessage& message) { TGraphicControl::WndProc(message); };
  const auto released = [this] {
    // Inside a group a click puts the button down, or with AllowAllUp toggles it; SetDown still
    // keeps the last down button down.
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
  };
  // A press and the button-up that ends it go to press_ first; a button-up it consumes has already
  // passed the base WndProc, so it returns here.
  if (press_.Handle(*this, m, Enabled(), inherited, released)) return;
  switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // A flat button shows its edge only under the mouse, so entering and leaving repaint it.
      if (flat_) Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(m);
}

void TSpeedButton::Paint() {
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  const bool pressed = press_.Pressed();
  const bool sunk = pressed || down_;
  // Only a button both flat and transparent leaves its background unpainted.
  if (!transparent_ || !flat_) {
    c.Brush.Color = Color();
    c.FillRect(r);
  }
  if (!flat_) {
    DrawEdge(c.Handle(), &r, sunk ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  } else if (sunk || (MouseInside() && Enabled())) {
    DrawEdge(c.Handle(), &r, sunk ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  } else {
    InflateRect(&r, -1, -1);
  }
  if (down_ && !pressed) {
    // The down state shows a lighter, checked face.
    c.Brush.Color = clBtnHighlight;
    c.FillRect(r);
  }
  RECT face = r;
  InflateRect(&face, -1, -1);
  if (sunk) OffsetRect(&face, 1, 1);
  // Down comes before pressed, so a down button draws its exclusive frame while pressed too.
  const TButtonState state = !Enabled()   ? TButtonState::bsDisabled
                             : down_      ? TButtonState::bsExclusive
                             : pressed    ? TButtonState::bsDown
                                          : TButtonState::bsUp;
  glyph_.DrawButton(c, face, Caption(), state, Enabled());
}

void TSpeedButton::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  DefineGlyphProperties<TSpeedButton>(list);
  list.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
  list.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
  list.Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent);
  list.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
  list.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
}

}  // namespace ui
