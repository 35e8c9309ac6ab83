// The skin drawing code's bitmap helpers, over the framework's scoped GDI
// handles (ui/graphics/gdi_scoped.h).
#pragma once

#include <windows.h>

#include "ui/graphics/gdi_scoped.h"

namespace skin {

using ui::TOwnedBitmap;

// Width and height of a bitmap; 0 x 0 for none.
SIZE BitmapSize(HBITMAP bitmap);

// A memory DC compatible with `reference` (the screen when null) with
// `bitmap` selected and COLORONCOLOR stretching; Valid() tells whether the
// selection took place.
ui::TMemoryDC BitmapDC(HBITMAP bitmap, HDC reference = nullptr);

// A 24-bit top-down device-independent bitmap of the given size; null for a
// size without area.
TOwnedBitmap CreateDib24(int width, int height);

}  // namespace skin
