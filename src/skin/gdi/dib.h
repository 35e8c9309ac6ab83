// Moving pixels between GDI bitmaps and TPixelBuffer, and the image utilities
// applied to a bitmap handle: each reads the bitmap's pixels (GetDIBits),
// runs the pixel routine and replaces the handle by a new 24-bit bitmap with
// the result, deleting the old one.
#pragma once

#include <windows.h>

#include <optional>

#include "skin/gdi/gdi_handles.h"
#include "skin/image/color.h"
#include "skin/image/pixel_buffer.h"

namespace skin {

// The bitmap's pixels as 24-bit colours; nothing for a missing bitmap or when
// GetDIBits fails. The bitmap must not be selected into a device context.
std::optional<TPixelBuffer> PixelsFromBitmap(HBITMAP bitmap);
// A new 24-bit bitmap holding the pixels; null for an empty buffer.
TOwnedBitmap BitmapFromPixels(const TPixelBuffer& pixels);

// False (and the handle untouched) when the pixels could not be read.
bool GrayBitmap(HBITMAP& bitmap);
bool ReplaceKeyColor(HBITMAP& bitmap, TColor color);
bool MirrorBitmap(HBITMAP& bitmap);
bool FlipBitmap(HBITMAP& bitmap);
bool RotateBitmapLeft(HBITMAP& bitmap);
bool RotateBitmapRight(HBITMAP& bitmap);

}  // namespace skin
