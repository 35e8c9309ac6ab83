#include <gtest/gtest.h>

#include "skin/draw/raster.h"
#include "skin/draw/synthetic_strip.h"

namespace skin {
namespace {

using test::RegionColor;
using test::RegionOf;
using test::SyntheticStrip;

// Every pixel of a nine-grid drawing comes from the region of the chosen
// frame it falls in: corners, edges and middle.
TEST(BuildElementPixels, NineGridIsPixelExact) {
  const TMargins m{3, 2, 4, 5};
  const TPixelBuffer strip = SyntheticStrip(3, 12, 11, m);
  for (bool tile : {false, true}) {
    SCOPED_TRACE(tile ? "tiled middle" : "stretched middle");
    const TPixelBuffer out = BuildElementPixels(40, 30, strip, m, false, tile, 3, 2);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(out.Pixel(x, y), RegionColor(2, RegionOf(x, 40, 3, 4), RegionOf(y, 30, 2, 5)))
            << x << "," << y;
      }
    }
  }
}

TEST(BuildElementPixels, StackedFramesAndDroppedMargins) {
  const TMargins m{4, 4, 4, 4};
  const TPixelBuffer strip = SyntheticStrip(2, 10, 10, m, true);
  // 6 wide: the horizontal margins do not fit and are dropped, so every
  // column shows the frame's full width stretched; rows keep their margins.
  const TPixelBuffer out = BuildElementPixels(6, 20, strip, m, true, false, 2, 2);
  EXPECT_EQ(out.Pixel(0, 0), RegionColor(2, 0, 0));
  EXPECT_EQ(out.Pixel(3, 10), RegionColor(2, 1, 1));
  EXPECT_EQ(out.Pixel(5, 19), RegionColor(2, 2, 2));
}

TEST(BuildElementPixels, TiledMiddleRepeatsTheSourceAtItsSize) {
  TPixelBuffer strip(5, 3, 0);
  strip.SetPixel(1, 1, MakeColor(1, 0, 0));
  strip.SetPixel(2, 1, MakeColor(2, 0, 0));
  strip.SetPixel(3, 1, MakeColor(3, 0, 0));
  const TPixelBuffer out = BuildElementPixels(12, 3, strip, {1, 1, 1, 1}, false, true, 1, 1);
  for (int x = 1; x < 11; ++x) EXPECT_EQ(out.Pixel(x, 1), MakeColor((x - 1) % 3 + 1, 0, 0)) << x;
}

TEST(BuildBarPixels, SlicesKeepTheirWidthsAndTheMiddleRepeats) {
  const TPixelBuffer strip = SyntheticStrip(2, 9, 4, {2, 0, 3, 0}, true);  // two stacked frames
  const TPixelBuffer out = BuildBarPixels(25, 8, strip, 2, 2, 2, 3, true);
  for (int x = 0; x < 25; ++x) {
    const int column = x < 2 ? 0 : (x >= 22 ? 2 : 1);
    EXPECT_EQ(out.Pixel(x, 7), RegionColor(2, column, 1)) << x;
  }
}

TEST(DrawKeyed, LeavesTheBackgroundWhereTheKeyColourIs) {
  TPixelBuffer target(4, 1, MakeColor(9, 9, 9));
  TPixelBuffer picture(3, 1, kKeyColor);
  picture.SetPixel(1, 0, MakeColor(1, 2, 3));
  DrawKeyed(target, 1, 0, picture);
  EXPECT_EQ(target.Pixel(0, 0), MakeColor(9, 9, 9));
  EXPECT_EQ(target.Pixel(1, 0), MakeColor(9, 9, 9));
  EXPECT_EQ(target.Pixel(2, 0), MakeColor(1, 2, 3));
  EXPECT_EQ(target.Pixel(3, 0), MakeColor(9, 9, 9));
}

}  // namespace
}  // namespace skin
