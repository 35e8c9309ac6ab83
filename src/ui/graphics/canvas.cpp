/*
 * Draws through whatever DC the canvas is bound to, and each method does nothing while no DC is
 * bound. A method makes its pen or brush for the one call and selects it out again before
 * returning, but the font stays selected across calls until the canvas is unbound, rebound or
 * destroyed. Bitmaps draw themselves into the DC through DrawTo.
 */
#include "ui/graphics/canvas.h"

#include "ui/graphics/bitmap.h"

namespace ui {

TCanvas::~TCanvas() { Restore(); }

void TCanvas::SetHandle(HDC dc) {
  // Rebinding the same DC keeps the current font selection; for another DC, the first DC gets its
  // original font back before the switch.
  if (dc == dc_) return;
  Restore();
  dc_ = dc;
}

void TCanvas::Restore() {
  if (!dc_) return;
  fontSelection_.Restore();
  dc_ = nullptr;
}

void TCanvas::ApplyFont() {
  // The font selected before the first text goes back when the DC does.
  if (fontSelection_.Selected())
    SelectObject(dc_, Font.Handle());
  else
    fontSelection_ = TSelectedObject(dc_, Font.Handle());
  // Text colour comes from the font, while the background mode follows the brush: bsClear draws
  // glyphs over what is already there, and any other style fills character cells with the brush
  // colour.
  SetTextColor(dc_, ColorToRGB(Font.Color()));
  if (Brush.Style == TBrushStyle::bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(Brush.Color));
  }
}

void TCanvas::FillRect(const RECT& r) {
  if (!dc_ || Brush.Style == TBrushStyle::bsClear) return;
  const TOwnedBrush b(CreateSolidBrush(ColorToRGB(Brush.Color)));
  ::FillRect(dc_, &r, b.get());
}

void TCanvas::FrameRect(const RECT& r) {
  if (!dc_) return;
  const TOwnedBrush b(CreateSolidBrush(ColorToRGB(Brush.Color)));
  ::FrameRect(dc_, &r, b.get());
}

void TCanvas::Rectangle(const RECT& r) {
  if (!dc_) return;
  const TOwnedPen pen(CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)));
  // With a clear brush no brush is made and the stock null brush is selected instead, so only the
  // outline is drawn.
  const TOwnedBrush solid(Brush.Style == TBrushStyle::bsClear ? nullptr : CreateSolidBrush(ColorToRGB(Brush.Color)));
  const TSelectedObject selectedPen(dc_, pen.get());
  // The selections are declared after the objects they select, so they are undone before the pen
  // and brush are deleted.
  const TSelectedObject selectedBrush(dc_, solid ? solid.get() : GetStockObject(NULL_BRUSH));
  ::Rectangle(dc_, r.left, r.top, r.right, r.bottom);
}

void TCanvas::MoveTo(int x, int y) {
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (!dc_) return;
  const TOwnedPen pen(CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)));
  const TSelectedObject selected(dc_, pen.get());
  ::LineTo(dc_, x, y);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  if (!dc_) return;
  ApplyFont();
  ::TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::wstring& text) {
  if (!dc_) return;
  ApplyFont();
  // ETO_CLIPPED keeps the glyphs inside r; unless the brush is clear, ETO_OPAQUE also fills r with
  // the background colour that ApplyFont set.
  const UINT opts = ETO_CLIPPED | (Brush.Style == TBrushStyle::bsClear ? 0 : ETO_OPAQUE);
  ExtTextOutW(dc_, x, y, opts, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

int TCanvas::DrawText(RECT& r, const std::wstring& text, UINT format) {
  if (!dc_) return 0;
  ApplyFont();
  return ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r, format);
}

SIZE TCanvas::TextExtent(const std::wstring& text) {
  SIZE s{0, 0};
  if (!dc_) return s;
  ApplyFont();
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &s);
  return s;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  // Draws at the bitmap's own size: a 16 by 16 bitmap at (4, 4) fills the rectangle from (4, 4) to
  // (20, 20).
  StretchDraw(RECT{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void TCanvas::StretchDraw(const RECT& r, const TBitmap& bitmap) {
  if (!dc_ || bitmap.Empty()) return;
  bitmap.DrawTo(dc_, r);
}

void TCanvas::DrawFocusRect(const RECT& r) {
  if (dc_) ::DrawFocusRect(dc_, &r);
}

}  // namespace ui
