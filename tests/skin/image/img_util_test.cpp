/*
 * Checks the in-place pixel operations on TPixelBuffer: grey conversion, key colour replacement
 * through a system colour lookup, mirroring, flipping and quarter turns. Numbered gives every
 * pixel a distinct colour, so any pixel moved to the wrong place fails the comparison.
 */
#include <gtest/gtest.h>

#include "skin/image/img_util.h"
#include "skin/image/numbered_picture.h"

namespace skin {
namespace {

TColor FakeSystem(int index) { return MakeColor(index, index, index); }

TEST(GrayBitmap, AveragesTheChannels) {
  TPixelBuffer p(2, 1);
  p.SetPixel(0, 0, MakeColor(10, 20, 31));
  p.SetPixel(1, 0, MakeColor(255, 255, 254));
  GrayBitmap(p);
  // (10 + 20 + 31) / 3 = 20.33 and (255 + 255 + 254) / 3 = 254.67 are both truncated, to 20 and
  // 254.
  EXPECT_EQ(p.Pixel(0, 0), MakeColor(20, 20, 20));
  EXPECT_EQ(p.Pixel(1, 0), MakeColor(254, 254, 254));
}

TEST(ReplaceKeyColor, ReplacesOnlyExactMagentaWithTheResolvedColour) {
  TPixelBuffer p(3, 1);
  p.SetPixel(0, 0, kKeyColor);
  p.SetPixel(1, 0, MakeColor(255, 1, 255));
  p.SetPixel(2, 0, MakeColor(254, 0, 255));
  // The two pixels one step off the key in a single channel stay untouched, because only exact
  // matches are replaced.
  ReplaceKeyColor(p, SystemColor(15), FakeSystem);
  EXPECT_EQ(p.Pixel(0, 0), MakeColor(15, 15, 15));
  EXPECT_EQ(p.Pixel(1, 0), MakeColor(255, 1, 255));
  EXPECT_EQ(p.Pixel(2, 0), MakeColor(254, 0, 255));
  // Once replaced, the first pixel is no longer the key colour, so this second call leaves it
  // alone.
  ReplaceKeyColor(p, MakeColor(255, 1, 255), FakeSystem);
  EXPECT_EQ(p.Pixel(0, 0), MakeColor(15, 15, 15));
}

TEST(MirrorAndFlip, MovePixelsAcrossTheAxis) {
  const TPixelBuffer original = Numbered(3, 2);
  TPixelBuffer mirrored = original;
  MirrorBitmap(mirrored);
  TPixelBuffer flipped = original;
  FlipBitmap(flipped);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(mirrored.Pixel(x, y), original.Pixel(2 - x, y));
      EXPECT_EQ(flipped.Pixel(x, y), original.Pixel(x, 1 - y));
    }
  }
}

TEST(Rotate, QuarterTurnsGoTheRightWayAndUndoEachOther) {
  const TPixelBuffer original = Numbered(3, 2);
  TPixelBuffer left = original;
  RotateBitmapLeft(left);
  ASSERT_EQ(left.Width(), 2);
  ASSERT_EQ(left.Height(), 3);
  // Counter-clockwise: the top-right pixel comes to the top-left, the
  // top-left to the bottom-left.
  EXPECT_EQ(left.Pixel(0, 0), original.Pixel(2, 0));
  EXPECT_EQ(left.Pixel(0, 2), original.Pixel(0, 0));
  EXPECT_EQ(left.Pixel(1, 2), original.Pixel(0, 1));

  TPixelBuffer right = original;
  RotateBitmapRight(right);
  EXPECT_EQ(right.Pixel(1, 0), original.Pixel(0, 0));
  EXPECT_EQ(right.Pixel(0, 0), original.Pixel(0, 1));

  // Turning the left-rotated copy right restores both the original size and every pixel.
  RotateBitmapRight(left);
  EXPECT_EQ(left, original);
}

}  // namespace
}  // namespace skin
