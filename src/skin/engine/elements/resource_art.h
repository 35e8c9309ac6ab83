// The pictures the program carries in its own resources: the trackbar
// grooves used when a skin has none ("TRACK", "TRACKVERT") and the menu
// glyph strip ("LUMAFOLDMENU": restore, maximize, minimize and close, 16
// pixels a cell, black on white, white being the mask colour). The build
// writes them as BMP files for the resource compiler.
#pragma once

#include "skin/image/pixel_buffer.h"

namespace skin {

inline constexpr int kMenuGlyphSize = 16;
inline constexpr int kMenuGlyphCount = 4;

TPixelBuffer TrackPicture();
TPixelBuffer TrackVertPicture();
TPixelBuffer MenuGlyphPicture();

}  // namespace skin
