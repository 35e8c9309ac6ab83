// A generated skin as container entries, as the unpacked container and as
// the packed skin file.
#pragma once

#include <cstdint>
#include <vector>

#include "skin/pack/container_writer.h"
#include "skingen/palette.h"

namespace skingen {

// The ini entry first, then every picture as a 24-bit BMP.
std::vector<skin::TSkinEntry> SkinEntries(const TPalette& palette);

// The packed file, checked by unpacking it again; throws std::runtime_error
// when the check fails.
std::vector<std::uint8_t> BuildSkinFile(const TPalette& palette);

}  // namespace skingen
