// ParseColour: a skin's colour text ("255,128,0", "0 ; 0 ; 255", ...) as a
// colour. Runs of digits are the numbers; anything else separates them. The
// first three numbers are red, green and blue, each taken modulo 256; a
// third number counts only when two came before it.
#pragma once

#include <string_view>

#include "skin/image/color.h"

namespace skin {

// An empty text gives black.
TColor ParseColour(std::string_view text);

}  // namespace skin
