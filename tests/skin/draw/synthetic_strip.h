// Picture strips whose every frame, corner, edge and middle has its own
// colour, so a drawing that takes the wrong piece shows at once.
#pragma once

#include "skin/draw/frame_geometry.h"
#include "skin/image/pixel_buffer.h"

namespace skin::test {

// Region column/row 0..2: left (or top) margin, middle, right (or bottom).
inline TColor RegionColor(int frame, int column, int row) {
  return MakeColor(frame * 40, (row * 3 + column) * 25 + 5, 200);
}

inline int RegionOf(int offset, int size, int before, int after) {
  if (offset < before) return 0;
  if (offset >= size - after) return 2;
  return 1;
}

// `frames` frames of fw x fh side by side (or stacked), margins m.
inline TPixelBuffer SyntheticStrip(int frames, int fw, int fh, TMargins m, bool vertical = false) {
  TPixelBuffer strip(vertical ? fw : fw * frames, vertical ? fh * frames : fh);
  for (int f = 1; f <= frames; ++f) {
    const int ox = vertical ? 0 : (f - 1) * fw;
    const int oy = vertical ? (f - 1) * fh : 0;
    for (int y = 0; y < fh; ++y) {
      for (int x = 0; x < fw; ++x) {
        strip.SetPixel(ox + x, oy + y,
                       RegionColor(f, RegionOf(x, fw, m.left, m.right), RegionOf(y, fh, m.top, m.bottom)));
      }
    }
  }
  return strip;
}

}  // namespace skin::test
