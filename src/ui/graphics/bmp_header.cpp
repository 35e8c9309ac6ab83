/*
 * Checks a BMP file image held in memory and turns its headers into a TBmpLayout. The signature,
 * info header kind, dimensions, depth and compression are checked in turn, and then the colour
 * table, pixel offset and pixel rows are each bounded against the buffer size before any offset is
 * returned. Anything outside these limits throws BmpFormatError through Bad.
 */
#include "ui/graphics/bmp_header.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
// The largest accepted width or height; negated, it is also the lowest accepted top-down height.
constexpr std::int64_t kMaxSide = 32768;
// BITMAPINFOHEADER and its V2, V3, V4 and V5 successors.
constexpr std::array<std::uint32_t, 5> kInfoHeaderSizes{40, 52, 56, 108, 124};

std::uint32_t Le32(const std::uint8_t* p) {
  // Little-endian read; the top byte is widened to unsigned first, so that shifting a byte of 0x80
  // or more left by 24 stays defined.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void Bad(const char* why) { throw BmpFormatError(std::string("Bitmap image is not valid: ") + why); }

}  // namespace

TBmpLayout ParseBmpHeader(std::span<const std::uint8_t> data) {
  // Sizes are compared in 64 bits so that no field, however large, can wrap
  // a sum below the buffer's size.
  const std::uint64_t size = data.size();
  // Eighteen bytes cover the 14-byte file header, with the pixel offset at byte 10, and the info
  // header's own size field. Fields read later, up to byte 36 of the info header, lie inside the
  // buffer once the header size is known to be 40 or more and the header is not truncated.
  if (size < kFileHeaderBytes + 4) Bad("too short");
  if (data[0] != 'B' || data[1] != 'M') Bad("no BM signature");
  const std::uint64_t offBits = Le32(&data[10]);
  const std::uint8_t* info = &data[kFileHeaderBytes];
  const std::uint32_t headerSize = Le32(info);
  if (std::find(kInfoHeaderSizes.begin(), kInfoHeaderSizes.end(), headerSize) == kInfoHeaderSizes.end())
    Bad("unsupported info header");
  if (kFileHeaderBytes + headerSize > size) Bad("info header truncated");

  TBmpLayout l;
  // Both fields are signed 32-bit values; a negative height marks rows stored top first, so its
  // magnitude is kept and TopDown is set.
  const std::int64_t width = static_cast<std::int32_t>(Le32(info + 4));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Le32(info + 8));
  l.BitCount = Le16(info + 14);
  l.Compression = Le32(info + 16);
  l.ColorsUsed = Le32(info + 32);
  if (width <= 0 || width > kMaxSide) Bad("bad width");
  if (rawHeight == 0 || rawHeight > kMaxSide || rawHeight < -kMaxSide) Bad("bad height");
  l.Width = static_cast<std::int32_t>(width);
  l.Height = static_cast<std::int32_t>(rawHeight < 0 ? -rawHeight : rawHeight);
  l.TopDown = rawHeight < 0;

  switch (l.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Bad("bad bit count");
  }
  if (l.Compression == kBmpBitFields) {
    if (l.BitCount != 16 && l.BitCount != 32) Bad("bit fields need 16 or 32 bits");
  } else if (l.Compression != kBmpRgb) {
    Bad("compressed images are not supported");
  }
  if (l.BitCount <= 8) {
    // Palette depths default to a full table: an 8-bit image with ColorsUsed 0 gets 256 entries,
    // which is 1024 bytes of table.
    const std::uint32_t full = 1u << l.BitCount;
    if (l.ColorsUsed == 0) l.ColorsUsed = full;
    if (l.ColorsUsed > full) Bad("colour table larger than the depth");
  } else if (l.ColorsUsed > 256) {
    Bad("colour table too large");
  }

  // The three masks follow a plain info header; later headers hold them.
  const std::uint64_t masks = l.Compression == kBmpBitFields && headerSize == 40 ? 12 : 0;
  const std::uint64_t infoBytes = headerSize + static_cast<std::uint64_t>(l.ColorsUsed) * 4 + masks;
  if (kFileHeaderBytes + infoBytes > size) Bad("colour table truncated");
  if (offBits < kFileHeaderBytes + headerSize || offBits > size) Bad("pixel offset outside the file");
  // Rows are padded to whole 32-bit words: a width of 10 at 24 bits gives (240 + 31) / 32 = 8
  // words, a stride of 32 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(l.Width) * l.BitCount + 31) / 32) * 4;
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(l.Height);
  // offBits is at most size here, so the subtraction cannot wrap.
  if (pixelBytes > size - offBits) Bad("pixel rows truncated");

  l.InfoBytes = static_cast<std::size_t>(infoBytes);
  l.Stride = static_cast<std::size_t>(stride);
  l.PixelOffset = static_cast<std::size_t>(offBits);
  l.PixelBytes = static_cast<std::size_t>(pixelBytes);
  return l;
}

}  // namespace ui
