// A mock window drawn from a skin's pictures the way the skin engine lays
// them out, for looking at a skin without running the program.
#pragma once

#include <vector>

#include "skin/image/pixel_buffer.h"
#include "skingen/palette.h"
#include "skingen/skin_art.h"

namespace skingen {

skin::TPixelBuffer RenderPreview(const TPalette& palette, const std::vector<TSkinPicture>& pictures);

}  // namespace skingen
