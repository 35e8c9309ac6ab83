/*
 * Transforms TPixelBuffer pictures in place. The grey, key-colour, mirror and flip routines
 * rewrite pixels or rows inside the same buffer, while the quarter turns build a new buffer of
 * swapped size and move it over the old one.
 */
#include "skin/image/img_util.h"

#include <algorithm>
#include <utility>

namespace skin {

void GrayBitmap(TPixelBuffer& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* p = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
      // The three bytes are averaged regardless of channel order, so the byte layout does not
      // matter here.
      const auto v = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
      p[0] = p[1] = p[2] = v;
    }
  }
}

void ReplaceKeyColor(TPixelBuffer& bitmap, TColor color, TSystemColorLookup lookup) {
  const TColor rgb = ResolveColor(color, lookup);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // The comparison is exact, so near-magenta pixels keep their colour.
      if (bitmap.Pixel(x, y) == kKeyColor) bitmap.SetPixel(x, y, rgb);
    }
  }
}

void MirrorBitmap(TPixelBuffer& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    // The two indexes meet in the middle; for an odd width the centre column stays where it is.
    for (int x = 0, mirror = bitmap.Width() - 1; x < mirror; ++x, --mirror) {
      const TColor left = bitmap.Pixel(x, y);
      bitmap.SetPixel(x, y, bitmap.Pixel(mirror, y));
      bitmap.SetPixel(mirror, y, left);
    }
  }
}

void FlipBitmap(TPixelBuffer& bitmap) {
  for (int top = 0, bottom = bitmap.Height() - 1; top < bottom; ++top, --bottom) {
    // Whole rows are swapped; for an odd height the middle row is untouched.
    std::swap_ranges(bitmap.Row(top), bitmap.Row(top) + bitmap.Stride(), bitmap.Row(bottom));
  }
}

void RotateBitmapLeft(TPixelBuffer& bitmap) {
  TPixelBuffer turned(bitmap.Height(), bitmap.Width());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Example with width 3 and height 2: pixel 0, 0 goes to 0, 2, so the top-left ends at the
      // bottom-left.
      turned.SetPixel(y, bitmap.Width() - 1 - x, bitmap.Pixel(x, y));
    }
  }
  // The move replaces the caller's buffer, so its width and height swap.
  bitmap = std::move(turned);
}

void RotateBitmapRight(TPixelBuffer& bitmap) {
  TPixelBuffer turned(bitmap.Height(), bitmap.Width());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Example with height 2: pixel 0, 0 goes to 1, 0, so the top-left ends at the top-right.
      turned.SetPixel(bitmap.Height() - 1 - y, x, bitmap.Pixel(x, y));
    }
  }
  bitmap = std::move(turned);
}

}  // namespace skin
