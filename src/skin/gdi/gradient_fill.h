// GradientFillRect: a rectangle painted with a colour ramp in one-pixel
// strips, top to bottom or left to right; only the strips inside the DC's
// clip box are painted, while the ramp spans the whole rectangle.
#pragma once

#include <windows.h>

#include "skin/image/color.h"
#include "skin/image/gradient.h"

namespace skin {

void GradientFillRect(TGradientCache& cache, HDC dc, const RECT& rect, TColor from, bool vertical,
                      TColor to);

}  // namespace skin
