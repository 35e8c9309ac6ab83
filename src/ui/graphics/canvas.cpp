#include "ui/graphics/canvas.h"

#include "ui/graphics/bitmap.h"

namespace ui {

TCanvas::~TCanvas() { Restore(); }

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Restore();
  dc_ = dc;
}

void TCanvas::Restore() {
  if (!dc_) return;
  if (oldFont_) SelectObject(dc_, oldFont_);
  oldFont_ = nullptr;
  dc_ = nullptr;
}

void TCanvas::ApplyFont() {
  HGDIOBJ old = SelectObject(dc_, Font.Handle());
  if (!oldFont_) oldFont_ = old;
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
  HBRUSH b = CreateSolidBrush(ColorToRGB(Brush.Color));
  ::FillRect(dc_, &r, b);
  DeleteObject(b);
}

void TCanvas::FrameRect(const RECT& r) {
  if (!dc_) return;
  HBRUSH b = CreateSolidBrush(ColorToRGB(Brush.Color));
  ::FrameRect(dc_, &r, b);
  DeleteObject(b);
}

void TCanvas::Rectangle(const RECT& r) {
  if (!dc_) return;
  HPEN pen = CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color));
  HBRUSH brush = Brush.Style == TBrushStyle::bsClear
                     ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                     : CreateSolidBrush(ColorToRGB(Brush.Color));
  HGDIOBJ op = SelectObject(dc_, pen);
  HGDIOBJ ob = SelectObject(dc_, brush);
  ::Rectangle(dc_, r.left, r.top, r.right, r.bottom);
  SelectObject(dc_, op);
  SelectObject(dc_, ob);
  DeleteObject(pen);
  if (Brush.Style != TBrushStyle::bsClear) DeleteObject(brush);
}

void TCanvas::MoveTo(int x, int y) {
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (!dc_) return;
  HPEN pen = CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color));
  HGDIOBJ op = SelectObject(dc_, pen);
  ::LineTo(dc_, x, y);
  SelectObject(dc_, op);
  DeleteObject(pen);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  if (!dc_) return;
  ApplyFont();
  ::TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::wstring& text) {
  if (!dc_) return;
  ApplyFont();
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
