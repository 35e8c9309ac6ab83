/*
 * Reads and writes uncompressed BMP files as pixel buffers. ReadBmp checks every header field
 * against the byte count before reading rows. It copies three bytes per pixel in file order, so
 * the buffer keeps BMP's blue, green, red layout. WriteBmp emits a 24-bit bottom-up file with a
 * 40-byte info header and rows padded to 4 bytes.
 */
#include "skin/image/bmp_file.h"

#include <cstdint>
#include <cstdlib>

namespace skin {

namespace {

// Little-endian read; the caller must make sure at + 3 lies within b.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;

}  // namespace

std::optional<TPixelBuffer> ReadBmp(std::span<const std::uint8_t> bytes) {
  // 54 bytes cover both headers, so every fixed field read below, up to offset 33, is within the
  // bytes.
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const std::uint32_t pixelOffset = U32(bytes, 10);
  const std::uint32_t headerSize = U32(bytes, 14);
  if (headerSize < kInfoHeader || headerSize > bytes.size() - kFileHeader) return {};
  const auto width = static_cast<std::int32_t>(U32(bytes, 18));
  const auto rawHeight = static_cast<std::int32_t>(U32(bytes, 22));
  const std::uint16_t planes = U16(bytes, 26);
  const std::uint16_t bits = U16(bytes, 28);
  const std::uint32_t compression = U32(bytes, 30);
  if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) return {};
  // INT32_MIN has no positive counterpart, so std::abs could not make a height of it.
  if (rawHeight == INT32_MIN) return {};
  const bool topDown = rawHeight < 0;
  const int height = std::abs(rawHeight);
  // With both sides at most 16384, stride times height stays far inside size_t.
  if (width < 1 || height < 1 || width > kMaxBmpSide || height > kMaxBmpSide) return {};

  const std::size_t bytesPerPixel = bits / 8;
  // Rows are padded to a multiple of 4 bytes; for example, 5 pixels at 24 bits is 15 bytes,
  // rounded up to 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
  const std::size_t needed = stride * static_cast<std::size_t>(height);
  // pixelOffset is checked against the size before it is subtracted, so the unsigned subtraction
  // cannot wrap.
  if (pixelOffset < kFileHeader + headerSize || pixelOffset > bytes.size() ||
      bytes.size() - pixelOffset < needed) {
    return {};
  }
  TPixelBuffer pixels(width, height);
  for (int y = 0; y < height; ++y) {
    // A bottom-up file stores the picture's last row first.
    const int fileRow = topDown ? y : height - 1 - y;
    const std::uint8_t* src = bytes.data() + pixelOffset + stride * static_cast<std::size_t>(fileRow);
    std::uint8_t* dst = pixels.Row(y);
    // For 32-bit files, src advances 4 bytes per pixel and the fourth byte is dropped.
    for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  return pixels;
}

std::vector<std::uint8_t> WriteBmp(const TPixelBuffer& pixels) {
  // Padded row length for the file; the buffer's own stride need not be a multiple of 4.
  const std::size_t stride = (pixels.Stride() + 3) & ~std::size_t{3};
  const auto imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(pixels.Height()));
  std::vector<std::uint8_t> out;
  out.reserve(kFileHeader + kInfoHeader + imageSize);
  out.push_back('B');
  out.push_back('M');
  // Total file size: the 54 header bytes plus the padded pixel rows.
  Put32(out, static_cast<std::uint32_t>(kFileHeader + kInfoHeader) + imageSize);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(kFileHeader + kInfoHeader));
  Put32(out, kInfoHeader);
  Put32(out, static_cast<std::uint32_t>(pixels.Width()));
  // A positive height marks the file as bottom-up, which is why the loop below writes rows from
  // the last one up.
  Put32(out, static_cast<std::uint32_t>(pixels.Height()));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = pixels.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = pixels.Row(y);
    out.insert(out.end(), row, row + pixels.Stride());
    // Each row is zero-padded up to the file stride.
    out.insert(out.end(), stride - pixels.Stride(), 0);
  }
  return out;
}

}  // namespace skin
