// A window region from a picture: every pixel that is not the key colour
// (within a tolerance per channel) belongs to it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "skin/gdi/gdi_handles.h"
#include "skin/image/color.h"

namespace skin {

using TRegion = ui::TOwnedRegion;

// The region of the bitmap's non-key pixels, offset by (x, y); a pixel is
// left out when each channel lies between the key's and the key's plus the
// tolerance (capped at 255). Empty (null) for a bitmap that cannot be read.
TRegion BitmapToRegion(HBITMAP bitmap, int x, int y, TColor key, int toleranceR, int toleranceG,
                       int toleranceB);

}  // namespace skin
