// TBitmap reading BMP images through the header reader into its own section.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/exception.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/bmp_builder.h"

namespace ui {
namespace {

using testing::BmpSpec;
using testing::MakeBmp;
using testing::SetLe32;

// Reads back through the bitmap's canvas DC, so the checks see the pixels after conversion, not
// the bytes in the file.
COLORREF PixelAt(TBitmap& b, int x, int y) { return GetPixel(b.Canvas().Handle(), x, y); }

TEST(Bitmap, IndexedImageIsConvertedThroughItsColourTable) {
  auto bytes = MakeBmp({.Width = 2, .Height = 1, .BitCount = 8, .ColorsUsed = 2, .Palette = {0xFF0000, 0x0000FF}});
  // With width 2 at 8 bits the row stride is 4, so the last four bytes are the only row and size -
  // 4 is its first index. The table entries are written as B, G, R, 0, which makes entry 0 red and
  // entry 1 blue.
  bytes[bytes.size() - 4] = 1;  // first pixel: blue; second: red
  bytes[bytes.size() - 3] = 0;
  TBitmap b;
  b.LoadFromMemory(bytes);
  EXPECT_EQ(b.Width(), 2);
  // An indexed image is stored as 24-bit once it is loaded.
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(PixelAt(b, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelAt(b, 1, 0), RGB(255, 0, 0));
}

TEST(Bitmap, TopDownRowsKeepTheirOrder) {
  auto bytes = MakeBmp({.Width = 1, .Height = -2, .BitCount = 32, .Fill = 0});
  // Each 32-bit pixel is 4 bytes, so the last 8 bytes are the two rows. Byte 1 of a B, G, R, A
  // pixel is green, and top-down order makes the first row y = 0.
  bytes[bytes.size() - 8 + 1] = 0xFF;  // first row green, second black
  TBitmap b;
  b.LoadFromMemory(bytes);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf32bit);
  EXPECT_EQ(PixelAt(b, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelAt(b, 0, 1), RGB(0, 0, 0));
  EXPECT_EQ(b.EffectiveTransparentColor(), RGB(0, 0, 0)) << "the bottom-left pixel";
}

TEST(Bitmap, MalformedImageThrowsAndLeavesTheOldPicture) {
  TBitmap b;
  b.LoadFromMemory(MakeBmp({.Width = 3, .Height = 3}));
  auto bad = MakeBmp({.Width = 3, .Height = 3});
  // Offset 14 is the info header size. This value wraps when 14 is added, so the load throws and b
  // keeps its earlier 3 by 3 picture.
  SetLe32(bad, 14, 0xFFFFFFF5u);
  EXPECT_THROW(b.LoadFromMemory(bad), Exception);
  EXPECT_EQ(b.Width(), 3);
}

}  // namespace
}  // namespace ui
