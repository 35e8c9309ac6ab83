/*
 * Holds a picture as rows of three bytes per pixel in blue, green, red order, and converts between
 * those bytes and TColor values. FillRect clips its rectangle to the buffer.
 */
#include "skin/image/pixel_buffer.h"

#include <algorithm>

namespace skin {

TPixelBuffer::TPixelBuffer(int width, int height, TColor fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // When either side is zero, both become zero, so the buffer has no rows and no bytes.
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
    return;
  }
  bytes_.resize(Stride() * static_cast<std::size_t>(height_));
  FillRect(0, 0, width_, height_, fill);
}

TColor TPixelBuffer::Pixel(int x, int y) const {
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  // Byte 0 is blue and byte 2 is red; MakeColor takes red first.
  return MakeColor(p[2], p[1], p[0]);
}

void TPixelBuffer::SetPixel(int x, int y, TColor color) {
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  p[0] = static_cast<std::uint8_t>(BlueOf(color));
  p[1] = static_cast<std::uint8_t>(GreenOf(color));
  p[2] = static_cast<std::uint8_t>(RedOf(color));
}

void TPixelBuffer::FillRect(int left, int top, int right, int bottom, TColor color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  // Right and bottom are exclusive and clamped to the size; an inverted or off-buffer rectangle
  // fills nothing.
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) SetPixel(x, y, color);
  }
}

}  // namespace skin
