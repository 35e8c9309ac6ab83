// The drawing routines' pieces rendered over TPixelBuffer: nearest-pixel
// stretching (what COLORONCOLOR does), tiling and key-colour transparency.
// Used to compose pictures without a device context (the skin generator's
// previews) and to state in tests what the GDI side must produce.
#pragma once

#include "skin/draw/frame_geometry.h"
#include "skin/image/color.h"
#include "skin/image/pixel_buffer.h"

namespace skin {

// One piece: stretched, or (tile mode) the source part repeated from the
// destination's top-left while copies start inside the destination; copies
// are clipped only by the target buffer, as with TileBitmap.
void RenderBlit(const TPixelBuffer& source, const TBlit& blit, TPixelBuffer& target);

// BuildElementBitmap over pixels: frame `index` of `count` laid into a
// width x height picture as a nine-grid.
TPixelBuffer BuildElementPixels(int width, int height, const TPixelBuffer& strip, TMargins margins,
                                bool vertical, bool tile, int count, int index);

// DrawSkinBar's picture: three slices with a repeated middle.
TPixelBuffer BuildBarPixels(int width, int height, const TPixelBuffer& strip, int count, int index,
                            int left, int right, bool vertical = false);

// One frame stretched to width x height.
TPixelBuffer BuildStretchedFramePixels(int width, int height, const TPixelBuffer& strip, int count,
                                       int index);

// The width x height part of `source` at (x, y); what lies outside the
// source stays black.
TPixelBuffer CopyPixels(const TPixelBuffer& source, int x, int y, int width, int height);

// Copies `picture` to (x, y), leaving out pixels of the key colour.
void DrawKeyed(TPixelBuffer& target, int x, int y, const TPixelBuffer& picture,
               TColor key = kKeyColor);
// Copies `picture` to (x, y) as it is.
void DrawOpaque(TPixelBuffer& target, int x, int y, const TPixelBuffer& picture);

}  // namespace skin
