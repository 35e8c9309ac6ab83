// A picture whose every pixel differs (up to 16 by 16), so any misplaced
// pixel shows.
#pragma once

#include "skin/image/pixel_buffer.h"

namespace skin {

inline TPixelBuffer Numbered(int width, int height) {
  TPixelBuffer p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.SetPixel(x, y, MakeColor(x * 16 + 1, y * 16 + 2, 7));
  }
  return p;
}

}  // namespace skin
