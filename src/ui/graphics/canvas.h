// Drawing on any device context: a window's, a memory bitmap's or one handed in
// by a paint message. The canvas selects its font, pen and brush into the DC
// as it draws and puts the DC's own objects back when it is released.
#pragma once

#include <windows.h>

#include <string>

#include "ui/graphics/font.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/types.h"

namespace ui {

class TBitmap;

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) { SetHandle(dc); }
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  // Binds the canvas to a DC (nullptr unbinds), restoring the previous DC.
  void SetHandle(HDC dc);

  TFont Font;
  TBrush Brush;
  TPen Pen;

  void FillRect(const RECT& r);
  void FrameRect(const RECT& r);
  void Rectangle(const RECT& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::wstring& text);
  void TextRect(const RECT& r, int x, int y, const std::wstring& text);
  // DrawText with the canvas font; returns the text height.
  int DrawText(RECT& r, const std::wstring& text, UINT format);
  SIZE TextExtent(const std::wstring& text);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  int TextHeight(const std::wstring& text) { return TextExtent(text).cy; }
  void Draw(int x, int y, const TBitmap& bitmap);
  void StretchDraw(const RECT& r, const TBitmap& bitmap);
  void DrawFocusRect(const RECT& r);
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  void ApplyFont();
  void Restore();
  HDC dc_ = nullptr;
  TSelectedObject fontSelection_;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
};

}  // namespace ui
