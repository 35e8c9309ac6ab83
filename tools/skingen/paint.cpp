/*
 * Paints on TPixelBuffer pixels: channel-wise colour blends, box fills and lines and gradients
 * built from FillRect calls, rounded boxes and discs tested pixel by pixel, smooth dots and
 * stamped '#' glyphs. Boxes are half-open, so right and bottom are never painted. The rounded
 * shapes and discs decide a border pixel the same way: the pixel is inside but one of its four
 * neighbours is not. That makes their borders one pixel thick and leaves every pixel outside the
 * shape as it was, so the key colour around a shape survives. InsideRounded is shared by
 * RoundedBox here and by the frame drawers.
 */
#include "skingen/paint.h"

#include <algorithm>
#include <cmath>

namespace skingen {

using skin::BlueOf;
using skin::GreenOf;
using skin::MakeColor;
using skin::RedOf;

TColor Blend(TColor a, TColor b, double t) {
  // Each channel moves from a towards b by t and is rounded to nearest, with t not clamped; e.g.
  // channels 0 and 255 at t 0.5 give lround(127.5) = 128.
  auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return MakeColor(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}
TColor Lighter(TColor c, double t) { return Blend(c, 0xFFFFFF, t); }
TColor Darker(TColor c, double t) { return Blend(c, 0x000000, t); }

void FillBox(TPixelBuffer& p, TBox box, TColor c) { p.FillRect(box.left, box.top, box.right, box.bottom, c); }

void VerticalGradient(TPixelBuffer& p, TBox box, TColor top, TColor bottom) {
  // Dividing by height minus one makes the last row land exactly on `bottom`: with 20 rows, row 19
  // gets t 19/19 = 1. The max keeps a one-row box from dividing by zero.
  const int h = std::max(box.Height() - 1, 1);
  for (int y = box.top; y < box.bottom; ++y) {
    p.FillRect(box.left, y, box.right, y + 1, Blend(top, bottom, static_cast<double>(y - box.top) / h));
  }
}

void HorizontalGradient(TPixelBuffer& p, TBox box, TColor left, TColor right) {
  // Same scheme as the vertical gradient: the last column gets t 1, and a one-column box divides
  // by 1.
  const int w = std::max(box.Width() - 1, 1);
  for (int x = box.left; x < box.right; ++x) {
    p.FillRect(x, box.top, x + 1, box.bottom, Blend(left, right, static_cast<double>(x - box.left) / w));
  }
}

void HLine(TPixelBuffer& p, int x0, int x1, int y, TColor c) { p.FillRect(x0, y, x1, y + 1, c); }
void VLine(TPixelBuffer& p, int x, int y0, int y1, TColor c) { p.FillRect(x, y0, x + 1, y1, c); }

// Both horizontal lines span the full width, so the corner pixels are painted twice in the same
// colour.
void OutlineBox(TPixelBuffer& p, TBox b, TColor c) {
  HLine(p, b.left, b.right, b.top, c);
  HLine(p, b.left, b.right, b.bottom - 1, c);
  VLine(p, b.left, b.top, b.bottom, c);
  VLine(p, b.right - 1, b.top, b.bottom, c);
}

bool InsideRounded(TBox b, int r, int x, int y) {
  // Anything outside the box's half-open bounds is outside whatever the radius.
  if (x < b.left || y < b.top || x >= b.right || y >= b.bottom) return false;
  if (r <= 0) return true;
  // The test uses the pixel centre. The centre is clamped into the box shrunk by r on every side,
  // and the distance to that nearest point is compared with r plus 0.1 tolerance. For r 7 at the
  // top-left corner, pixel (0,0) has centre (0.5,0.5) and nearest point (7,7), so d² is 84.5 >
  // 50.41 and the pixel is out. Pixel (7,0) keeps cx 7.5, so d² is 6.5² = 42.25 and the pixel is
  // in.
  const double px = x + 0.5;
  const double py = y + 0.5;
  double cx = px;
  double cy = py;
  if (px < b.left + r) cx = b.left + r;
  if (px > b.right - r) cx = b.right - r;
  if (py < b.top + r) cy = b.top + r;
  if (py > b.bottom - r) cy = b.bottom - r;
  const double dx = px - cx;
  const double dy = py - cy;
  return dx * dx + dy * dy <= (r + 0.1) * (r + 0.1);
}

void RoundedBox(TPixelBuffer& p, TBox b, int radius, TColor border, TFill fill, const TColor* highlight) {
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      if (!p.Contains(x, y) || !InsideRounded(b, radius, x, y)) continue;
      // All four neighbours are checked, so the bottom row and both side columns become border as
      // well as the top row.
      const bool edge = !InsideRounded(b, radius, x - 1, y) || !InsideRounded(b, radius, x + 1, y) ||
                        !InsideRounded(b, radius, x, y - 1) || !InsideRounded(b, radius, x, y + 1);
      if (edge) {
        p.SetPixel(x, y, border);
        continue;
      }
      // With a `horizontal` fill, t runs over columns instead of rows, and the first and last
      // inner pixels reach t 0 and 1 only at the box bounds.
      const double t = fill.horizontal
                           ? static_cast<double>(x - b.left) / std::max(b.Width() - 1, 1)
                           : static_cast<double>(y - b.top) / std::max(b.Height() - 1, 1);
      TColor c = Blend(fill.top, fill.bottom, t);
      // A pixel whose pixel two rows up is outside the shape lies directly under the top border.
      // It gets the highlight, which follows the curve at the corners.
      if (highlight != nullptr && !InsideRounded(b, radius, x, y - 2)) c = *highlight;
      p.SetPixel(x, y, c);
    }
  }
}

void Disc(TPixelBuffer& p, int x, int y, int size, TColor border, TColor fillTop, TColor fillBottom) {
  const double r = size / 2.0;
  const double cx = x + r;
  const double cy = y + r;
  auto inside = [&](int px, int py) {
    const double dx = px + 0.5 - cx;
    const double dy = py + 0.5 - cy;
    // Shrinking the radius by 0.15 drops corner pixels that would only just touch the circle,
    // which gives a cleaner rim.
    return dx * dx + dy * dy <= (r - 0.15) * (r - 0.15);
  };
  for (int py = y; py < y + size; ++py) {
    for (int px = x; px < x + size; ++px) {
      if (!p.Contains(px, py) || !inside(px, py)) continue;
      const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
      // The fill divides by `size`, not size minus one, so the bottom row never quite reaches
      // fillBottom.
      p.SetPixel(px, py, edge ? border : Blend(fillTop, fillBottom, static_cast<double>(py - y) / size));
    }
  }
}

void SmoothDot(TPixelBuffer& p, double cx, double cy, double radius, TColor c, TColor background) {
  // Scanning one pixel beyond the radius on each side covers the partly covered rim. The int casts
  // truncate toward zero.
  for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
    for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
      if (!p.Contains(x, y)) continue;
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Coverage is 1 up to radius minus 0.5 from the centre and falls linearly to 0 at radius
      // plus 0.5. For radius 2, a pixel centre at distance 2 gets 0.5, half background and half c.
      const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
      if (cover > 0) p.SetPixel(x, y, Blend(background, c, cover));
    }
  }
}

void Glyph(TPixelBuffer& p, int x, int y, std::span<const std::string_view> rows, TColor c) {
  int row = 0;
  for (std::string_view line : rows) {
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      // Rows go down and characters go right. Any character other than '#' and any pixel outside
      // the buffer is skipped.
      if (line[static_cast<std::size_t>(col)] == '#' && p.Contains(x + col, y + row)) p.SetPixel(x + col, y + row, c);
    }
    ++row;
  }
}

void GlyphCentered(TPixelBuffer& p, TBox box, std::span<const std::string_view> rows, TColor c) {
  int width = 0;
  for (std::string_view line : rows) width = std::max(width, static_cast<int>(line.size()));
  const int height = static_cast<int>(rows.size());
  // The offsets use integer division, so an odd leftover pixel goes to the right or bottom side. A
  // 9-wide, 8-tall glyph in a 27 by 20 cell starts at (9, 6).
  Glyph(p, box.left + (box.Width() - width) / 2, box.top + (box.Height() - height) / 2, rows, c);
}

}  // namespace skingen
