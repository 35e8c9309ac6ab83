// Small painting toolkit for the generated skin pictures: gradients, rounded
// shapes with crisp edges (their outside stays key colour), and glyphs drawn
// from little text patterns.
#pragma once

#include <span>
#include <string_view>

#include "skin/image/color.h"
#include "skin/image/pixel_buffer.h"

namespace skingen {

using skin::TColor;
using skin::TPixelBuffer;

struct TBox {
  int left, top, right, bottom;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TBox Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
};

// a..b by t in 0..1.
TColor Blend(TColor a, TColor b, double t);
TColor Lighter(TColor c, double t);  // towards white
TColor Darker(TColor c, double t);   // towards black

void FillBox(TPixelBuffer& p, TBox box, TColor c);
void VerticalGradient(TPixelBuffer& p, TBox box, TColor top, TColor bottom);
void HorizontalGradient(TPixelBuffer& p, TBox box, TColor left, TColor right);
void OutlineBox(TPixelBuffer& p, TBox box, TColor c);
void HLine(TPixelBuffer& p, int x0, int x1, int y, TColor c);  // x1 exclusive
void VLine(TPixelBuffer& p, int x, int y0, int y1, TColor c);  // y1 exclusive

// Which pixels of `box` belong to a rectangle with corners rounded by
// `radius`.
bool InsideRounded(TBox box, int radius, int x, int y);

struct TFill {
  TColor top;
  TColor bottom;
  bool horizontal = false;  // gradient left to right instead of top to bottom
};

// A rounded box: its inside filled with the gradient, its edge pixels in
// `border` and, when given, a one-pixel highlight just inside the top edge.
// Pixels outside the rounded shape are left as they are.
void RoundedBox(TPixelBuffer& p, TBox box, int radius, TColor border, TFill fill,
                const TColor* highlight = nullptr);

// A filled circle of diameter `size` at (x, y) with a border ring.
void Disc(TPixelBuffer& p, int x, int y, int size, TColor border, TColor fillTop, TColor fillBottom);
// A solid dot, edge pixels blended with `background` for a smooth rim.
void SmoothDot(TPixelBuffer& p, double cx, double cy, double radius, TColor c, TColor background);

// Draws a pattern ("#" pixels) in colour c with its top-left at (x, y).
void Glyph(TPixelBuffer& p, int x, int y, std::span<const std::string_view> rows, TColor c);
// The same pattern centred in box.
void GlyphCentered(TPixelBuffer& p, TBox box, std::span<const std::string_view> rows, TColor c);

}  // namespace skingen
