// A memory device context over a 24-bit bitmap for drawing tests, and
// helpers to hand pixel buffers to GDI.
#pragma once

#include <windows.h>

#include "skin/gdi/dib.h"
#include "skin/gdi/gdi_handles.h"

namespace skin::test {

class TMemoryCanvas {
 public:
  TMemoryCanvas(int width, int height, TColor fill)
      : bitmap_(CreateDib24(width, height)), dc_(nullptr, bitmap_.get()) {
    RECT all{0, 0, width, height};
    const ui::TOwnedBrush brush(CreateSolidBrush(fill));
    FillRect(dc_.Handle(), &all, brush.get());
  }
  HDC DC() const { return dc_.Handle(); }
  TColor Pixel(int x, int y) const { return static_cast<TColor>(GetPixel(dc_.Handle(), x, y)); }

 private:
  TOwnedBitmap bitmap_;
  ui::TMemoryDC dc_;
};

inline TOwnedBitmap ToBitmap(const TPixelBuffer& pixels) { return BitmapFromPixels(pixels); }

}  // namespace skin::test
