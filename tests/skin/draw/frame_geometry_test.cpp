/*
 * Checks the pure geometry helpers that pick one frame out of a picture strip and turn a frame,
 * its margins and a target size into blits (source and destination rectangles) or drawing origins.
 * Every expectation is an exact value. The vector comparisons also fix the order in which pieces
 * are emitted, so reordering a helper's output breaks these tests.
 */
#include <gtest/gtest.h>

#include "skin/draw/frame_geometry.h"

namespace skin {
namespace {

TEST(FrameOf, CutsFramesSideBySideOrStacked) {
  // Four frames across 100 pixels are 25 wide each; frame 3 is 1-based, so it starts at 2 * 25 =
  // 50.
  EXPECT_EQ(FrameOf(100, 20, 4, 3), (TFrame{50, 0, 25, 20}));
  // With the stacked flag the height is cut instead: 100 / 4 = 25, and frame 2 starts at y = 25.
  EXPECT_EQ(FrameOf(20, 100, 4, 2, true), (TFrame{0, 25, 20, 25}));
  EXPECT_EQ(FrameOf(101, 20, 4, 4), (TFrame{75, 0, 25, 20}));  // integer division
}

TEST(FrameOf, KeepsSkinValuesFromDividingByZeroOrLeavingTheStrip) {
  // A frame count of zero or below gives the whole strip as one frame.
  EXPECT_EQ(FrameOf(100, 20, 0, 1), (TFrame{0, 0, 100, 20}));
  EXPECT_EQ(FrameOf(100, 20, -3, 2), (TFrame{0, 0, 100, 20}));
  // A frame number past the count goes to the last frame, and frame 0 goes to the first.
  EXPECT_EQ(FrameOf(100, 20, 4, 9), (TFrame{75, 0, 25, 20}));
  EXPECT_EQ(FrameOf(100, 20, 4, 0), (TFrame{0, 0, 25, 20}));
}

TEST(NineGridBlits, PiecesInDrawingOrder) {
  const TFrame f{20, 0, 10, 10};
  // Margins here are left 2, top 3, right 4, bottom 1 on a 10 x 10 frame at x = 20; the last
  // argument tiles the middle, which is the only piece with Tile mode.
  const std::vector<TBlit> blits = NineGridBlits(30, 20, f, {2, 3, 4, 1}, true);
  const std::vector<TBlit> expected = {
      {20, 0, 2, 3, 0, 0, 2, 3},            // top-left
      {20, 9, 2, 1, 0, 19, 2, 1},           // bottom-left
      {26, 0, 4, 3, 26, 0, 4, 3},           // top-right
      {20, 3, 2, 6, 0, 3, 2, 16},           // left edge
      {22, 0, 4, 3, 2, 0, 24, 3},           // top edge
      {22, 3, 4, 6, 2, 3, 24, 16, TBlitMode::Tile},
      {26, 9, 4, 1, 26, 19, 4, 1},          // bottom-right
      {26, 3, 4, 6, 26, 3, 4, 16},          // right edge
      {22, 9, 4, 1, 2, 19, 24, 1},          // bottom edge
  };
  EXPECT_EQ(blits, expected);
}

TEST(NineGridBlits, MarginsWiderThanTheTargetAreDroppedForThatAxis) {
  // Left and right margins of 3 each need 6 pixels, more than the target's 5, so that axis draws
  // the frame's full width; the vertical margins of 2 + 2 fit in 40 and stay.
  const std::vector<TBlit> blits = NineGridBlits(5, 40, TFrame{0, 0, 10, 10}, {3, 2, 3, 2}, false);
  // Horizontal margins gone: the top edge, middle and bottom edge remain.
  ASSERT_EQ(blits.size(), 3u);
  EXPECT_EQ(blits[0], (TBlit{0, 0, 10, 2, 0, 0, 5, 2}));
  EXPECT_EQ(blits[1], (TBlit{0, 2, 10, 6, 0, 2, 5, 36}));
  EXPECT_EQ(blits[2], (TBlit{0, 8, 10, 2, 0, 38, 5, 2}));
}

// Whatever margins a skin gives, every piece is cut from within its frame.
TEST(NineGridBlits, SkinMarginsNeverReachOutsideTheFrame) {
  const TFrame f{10, 0, 10, 8};
  for (const TMargins& m : {TMargins{-5, -1, -3, -9}, TMargins{50, 40, 60, 70}, TMargins{9, 7, 9, 7}}) {
    for (const TBlit& b : NineGridBlits(30, 30, f, m, false)) {
      EXPECT_GE(b.sx, f.x);
      EXPECT_GE(b.sy, f.y);
      EXPECT_LE(b.sx + b.sw, f.x + f.width);
      EXPECT_LE(b.sy + b.sh, f.y + f.height);
    }
  }
  for (const TBlit& b : BarBlits(30, 5, f, -4, 40)) {
    EXPECT_GE(b.sx, f.x);
    EXPECT_LE(b.sx + b.sw, f.x + f.width);
  }
}

TEST(BarBlits, RepeatsTheMiddleAndNeverLoopsWithoutOne) {
  // The middle is 10 - 3 - 3 = 4 wide and repeats from x = 3 in steps of 4; the right slice goes
  // at 20 - 3 = 17 and is stretched to the bar's height of 8.
  const std::vector<TBlit> bar = BarBlits(20, 8, TFrame{0, 0, 10, 4}, 3, 3);
  // Left, middles at 3, 7, 11, 15 (the last runs under the right slice), right.
  ASSERT_EQ(bar.size(), 6u);
  EXPECT_EQ(bar[1].dx, 3);
  EXPECT_EQ(bar[4].dx, 15);
  EXPECT_EQ(bar[5], (TBlit{7, 0, 3, 4, 17, 0, 3, 8}));
  // A 6-wide frame with 3 + 3 margins leaves no middle, so only the two end slices come back.
  const std::vector<TBlit> noMiddle = BarBlits(20, 8, TFrame{0, 0, 6, 4}, 3, 3);
  EXPECT_EQ(noMiddle.size(), 2u);
}

TEST(FrameSliceBlits, StretchesAWiderFrameWhole) {
  const std::vector<TBlit> wide = FrameSliceBlits(TRect{5, 5, 13, 9}, TFrame{10, 0, 10, 4}, 2, 2);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0], (TBlit{10, 0, 10, 4, 5, 5, 8, 4}));
  const std::vector<TBlit> slices = FrameSliceBlits(TRect{5, 5, 25, 9}, TFrame{10, 0, 10, 4}, 2, 3);
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(slices[1], (TBlit{12, 0, 5, 4, 7, 5, 15, 4}));
  EXPECT_EQ(slices[2], (TBlit{17, 0, 3, 4, 22, 5, 3, 4}));
}

TEST(CenteredOrigin, CentresAndGoesNegativeForLargerPictures) {
  // The offsets (20 - 5) / 2 = 7 and (10 - 4) / 2 = 3 are added to the rectangle's left and top.
  EXPECT_EQ(CenteredOrigin(TRect{10, 10, 30, 20}, 5, 4), (TPoint{17, 13}));
  EXPECT_EQ(CenteredOrigin(TRect{0, 0, 10, 10}, 15, 13), (TPoint{-2, -1}));
}

TEST(TileOrigins, CoverTheDestinationWithoutClipping) {
  const std::vector<TPoint> origins = TileOrigins(TRect{0, 0, 7, 3}, 3, 2);
  EXPECT_EQ(origins, (std::vector<TPoint>{{0, 0}, {0, 2}, {3, 0}, {3, 2}, {6, 0}, {6, 2}}));
  EXPECT_TRUE(TileOrigins(TRect{0, 0, 7, 3}, 0, 2).empty());
}

}  // namespace
}  // namespace skin
