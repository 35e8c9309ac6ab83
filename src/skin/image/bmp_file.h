// BMP files as skin containers carry them: uncompressed 24- or 32-bit
// pictures. Reading is for outside input: every header field is checked
// against the bytes at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "skin/image/pixel_buffer.h"

namespace skin {

inline constexpr int kMaxBmpSide = 16384;

// The picture, or nothing when the bytes are not an uncompressed 24/32-bit
// BMP of at most kMaxBmpSide pixels a side that fits in them.
std::optional<TPixelBuffer> ReadBmp(std::span<const std::uint8_t> bytes);

// A 24-bit bottom-up BMP file.
std::vector<std::uint8_t> WriteBmp(const TPixelBuffer& pixels);

}  // namespace skin
