// JPEG pictures decoded through libjpeg into a 24-bit bitmap.
#pragma once

#include <cstdint>
#include <span>

namespace ui {

class TBitmap;

// Decodes a whole JPEG file image into `out`; throws ui::Exception when the
// data is not a readable JPEG.
void DecodeJpeg(std::span<const std::uint8_t> data, TBitmap& out);

}  // namespace ui
