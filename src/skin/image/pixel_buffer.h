// The skin engine's pixel buffer: 24-bit pixels, rows top to bottom, each
// pixel stored blue, green, red as in a device-independent bitmap, without
// row padding. Pure code works on it; the Windows side moves it in and out
// of GDI bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "skin/image/color.h"

namespace skin {

class TPixelBuffer {
 public:
  TPixelBuffer() = default;
  // Negative sizes count as 0.
  TPixelBuffer(int width, int height, TColor fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Pixel as a colour (red in the low byte); x and y must lie inside.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  // Fills the part of the rectangle that lies inside the buffer.
  void FillRect(int left, int top, int right, int bottom, TColor color);

  std::uint8_t* Row(int y) { return bytes_.data() + static_cast<std::size_t>(y) * Stride(); }
  const std::uint8_t* Row(int y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * Stride();
  }
  std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }

  bool operator==(const TPixelBuffer& other) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace skin
