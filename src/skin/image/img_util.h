// Pixel routines of the skin engine over TPixelBuffer: grey conversion,
// key-colour replacement, mirroring, flipping and quarter turns.
#pragma once

#include "skin/image/color.h"
#include "skin/image/pixel_buffer.h"

namespace skin {

// Every pixel becomes v = (R + G + B) div 3 in all three channels.
void GrayBitmap(TPixelBuffer& bitmap);
// Every pixel that is exactly magenta (255, 0, 255) takes `color`; a system
// colour is resolved through `lookup` first, so the pixels get the colour the
// system shows rather than the bytes of its code.
void ReplaceKeyColor(TPixelBuffer& bitmap, TColor color, TSystemColorLookup lookup);
// Left-right mirror.
void MirrorBitmap(TPixelBuffer& bitmap);
// Top-bottom flip.
void FlipBitmap(TPixelBuffer& bitmap);
// Quarter turn counter-clockwise: width and height swap, the top row becomes
// the left column read from the bottom up.
void RotateBitmapLeft(TPixelBuffer& bitmap);
// Quarter turn clockwise.
void RotateBitmapRight(TPixelBuffer& bitmap);

}  // namespace skin
