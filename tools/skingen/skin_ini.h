// The ini entry of a generated skin: every section and key the skin engine
// reads, pointing at the pictures of skin_art with their frame counts.
#pragma once

#include <string>

#include "skingen/palette.h"

namespace skingen {

inline constexpr const char* kIniEntryName = "skin.ini";

std::string SkinIniText(const TPalette& palette);

}  // namespace skingen
