// Any bytes: the reader either refuses them or returns a layout whose every
// part lies inside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ui/graphics/bmp_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ui::TBmpLayout l = ui::ParseBmpHeader(std::span<const std::uint8_t>(data, size));
    if (l.InfoOffset + l.InfoBytes > size || l.PixelOffset > size || l.PixelBytes > size - l.PixelOffset ||
        l.Stride * static_cast<std::size_t>(l.Height) != l.PixelBytes || l.Width <= 0 || l.Height <= 0)
      std::abort();
  } catch (const ui::BmpFormatError&) {
  }
  return 0;
}
