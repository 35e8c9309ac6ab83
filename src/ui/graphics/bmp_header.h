// The layout of a BMP file image (file header, info header, colour table or
// masks, pixel rows), read and bounds-checked without touching the system:
// everything a caller hands to GDI afterwards lies inside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace ui {

class BmpFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kBmpRgb = 0;        // BI_RGB
inline constexpr std::uint32_t kBmpBitFields = 3;  // BI_BITFIELDS

struct TBmpLayout {
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // always positive; TopDown tells the row order
  bool TopDown = false;
  std::uint16_t BitCount = 0;
  std::uint32_t Compression = kBmpRgb;
  std::uint32_t ColorsUsed = 0;  // entries of the colour table
  // The info header with its colour table or masks: InfoBytes bytes at
  // InfoOffset, what a BITMAPINFO pointer covers.
  std::size_t InfoOffset = 14;
  std::size_t InfoBytes = 0;
  std::size_t Stride = 0;  // bytes per pixel row, padded to 4
  std::size_t PixelOffset = 0;
  std::size_t PixelBytes = 0;
};

// Reads the headers of a whole BMP file image; throws BmpFormatError when
// the image is malformed, of a kind we do not draw (compressed, core
// headers), larger than 32768 pixels a side, or truncated.
TBmpLayout ParseBmpHeader(std::span<const std::uint8_t> data);

}  // namespace ui
