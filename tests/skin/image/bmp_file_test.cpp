/*
 * Round-trips pixel buffers through WriteBmp and ReadBmp, reads a hand-built top-down 32-bit file,
 * and checks that ReadBmp returns no value for headers that disagree with the file. Put32 writes
 * little-endian fields at the standard BMP header offsets, so a single field can be overwritten in
 * an otherwise valid file.
 */
#include <gtest/gtest.h>

#include "skin/image/bmp_file.h"

namespace skin {
namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpFile, WritesAndReadsBack24BitPictures) {
  TPixelBuffer p(5, 3);  // 15-byte rows: padded to 16 in the file
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) p.SetPixel(x, y, MakeColor(x * 50, y * 100, 255 - x));
  }
  const std::vector<std::uint8_t> file = WriteBmp(p);
  // A 14-byte file header plus a 40-byte info header makes 54, and each 15-byte row is padded to a
  // multiple of 4, giving 16 bytes per row.
  EXPECT_EQ(file.size(), 54u + 16u * 3u);
  const std::optional<TPixelBuffer> back = ReadBmp(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, p);
}

TEST(BmpFile, ReadsTopDownAnd32BitPictures) {
  std::vector<std::uint8_t> file(54 + 8, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 10, 54);
  Put32(file, 14, 40);
  Put32(file, 18, 1);
  Put32(file, 22, static_cast<std::uint32_t>(-2));  // top-down
  file[26] = 1;
  file[28] = 32;
  // Each 32-bit pixel is stored blue, green, red and then a fourth byte, so the first pixel reads
  // back as MakeColor(3, 2, 1).
  const std::uint8_t pixels[] = {1, 2, 3, 0, 4, 5, 6, 0};
  std::copy(std::begin(pixels), std::end(pixels), file.begin() + 54);
  const std::optional<TPixelBuffer> p = ReadBmp(file);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Pixel(0, 0), MakeColor(3, 2, 1));
  EXPECT_EQ(p->Pixel(0, 1), MakeColor(6, 5, 4));
}

TEST(BmpFile, RefusesWhatItCannotReadSafely) {
  const std::vector<std::uint8_t> good = WriteBmp(TPixelBuffer(4, 4, kKeyColor));
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"pixel data beyond the file", 10, 1000},
      {"header beyond the file", 14, 5000},
      {"too wide for the data", 18, 100},
      {"absurd width", 18, 0x7FFFFFFF},
      {"zero height", 22, 0},
      {"most negative height", 22, 0x80000000U},
      {"8 bits per pixel", 28, 8},
      {"compressed", 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> file = good;
    // The bit count is a 2-byte field at offset 28, so a 4-byte Put32 there would also overwrite
    // the compression field at 30.
    if (c.at == 28) {
      file[28] = static_cast<std::uint8_t>(c.value);
    } else {
      Put32(file, c.at, c.value);
    }
    EXPECT_FALSE(ReadBmp(file).has_value());
  }
  // A file one byte short is refused while the unmodified file still reads, so each refusal above
  // comes from its changed field alone.
  EXPECT_FALSE(ReadBmp(std::vector<std::uint8_t>(good.begin(), good.end() - 1)).has_value());
  EXPECT_TRUE(ReadBmp(good).has_value());
}

}  // namespace
}  // namespace skin
