// Checks a packed skin file against the container it was made from by
// unpacking it the way the program does.
#pragma once

#include <cstdint>
#include <span>

namespace skin {

bool PackedFileMatches(std::span<const std::uint8_t> packedFile, std::span<const std::uint8_t> container);

}  // namespace skin
