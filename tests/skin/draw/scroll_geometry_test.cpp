// Scroll-bar geometry: the thumb of a scroll-bar control (its 8-pixel least
// length), the part under a point, the dragged thumb kept between the
// arrows, and the positions and notices of a dragged list thumb.
#include "skin/draw/scroll_geometry.h"

#include <gtest/gtest.h>

namespace {

using skin::TScrollCode;
using skin::TScrollNotice;
using skin::TScrollValues;

TEST(ScrollGeometry, MulDivRoundsHalfAwayFromZeroAndGivesMinusOneForNoDivisor) {
  struct TCase {
    int a, b, c, out;
  };
  for (const TCase& t : {TCase{160, 49, 100, 78}, TCase{3, 1, 2, 2}, TCase{-3, 1, 2, -2}, TCase{1, 900, 120, 8},
                         TCase{5, 5, 0, -1}, TCase{2000000000, 3, 4, 1500000000}})
    EXPECT_EQ(skin::MulDivRound(t.a, t.b, t.c), t.out) << t.a << "*" << t.b << "/" << t.c;
}

TEST(ScrollGeometry, AControlBarThumbFollowsPageAndPositionAndIsNeverUnderEightPixels) {
  struct TCase {
    const char* name;
    int track, arrow;
    TScrollValues v;
    int start, end;
  };
  const TCase cases[] = {
      // 160 pixels between the arrows, half a page: a 78-pixel thumb.
      {"at the start", 200, 20, {0, 100, 50, 0}, 20, 98},
      {"a quarter on", 200, 20, {0, 100, 50, 25}, 60, 138},
      // A page of 10 in 10000 would be under a pixel: 8 pixels it is.
      {"tiny page", 200, 20, {0, 10000, 10, 5000}, 96, 104},
      {"tiny page at the end", 200, 20, {0, 10000, 10, 10000}, 172, 180},
      // Without a page the thumb is as long as an arrow.
      {"no page", 200, 20, {0, 100, 0, 50}, 90, 110},
      {"empty range", 200, 20, {0, 0, 0, 0}, 20, 40},
  };
  for (const TCase& c : cases) {
    const skin::TThumbSpan t = skin::ControlBarThumb(c.track, c.arrow, c.v);
    EXPECT_EQ(t.Start, c.start) << c.name;
    EXPECT_EQ(t.End, c.end) << c.name;
    EXPECT_GE(t.End - t.Start, skin::kMinThumb) << c.name;
  }
}

// At a press the thumb is taken from the control's values as they are: a
// tiny page gives a thumb shorter than 8 pixels, placed on the full track.
TEST(ScrollGeometry, AtAPressAControlBarThumbHasNoLeastLength) {
  struct TCase {
    const char* name;
    TScrollValues v;
    int start, end;
  };
  const TCase cases[] = {
      // 160 pixels between 20-pixel arrows; 9 of 10000 is under a pixel.
      {"tiny page halfway", {0, 10000, 10, 5000}, 100, 100},
      {"tiny page at the start", {0, 10000, 10, 0}, 20, 20},
      // A page long enough is the same with or without the least length.
      {"half a page", {0, 100, 50, 25}, 60, 138},
      {"no page", {0, 100, 0, 50}, 90, 110},
  };
  for (const TCase& c : cases) {
    const skin::TThumbSpan t = skin::ControlBarThumb(200, 20, c.v, false);
    EXPECT_EQ(t.Start, c.start) << c.name;
    EXPECT_EQ(t.End, c.end) << c.name;
  }
}

TEST(ScrollGeometry, EachPointOfTheBarFallsInOnePart) {
  const skin::TThumbSpan thumb{60, 138};
  struct TCase {
    int along, part;
  };
  for (const TCase& c : {TCase{0, skin::kPartFirstArrow}, TCase{19, skin::kPartFirstArrow},
                         TCase{20, skin::kPartPageBefore}, TCase{59, skin::kPartPageBefore}, TCase{60, skin::kPartThumb},
                         TCase{137, skin::kPartThumb}, TCase{138, skin::kPartPageAfter},
                         TCase{179, skin::kPartPageAfter}, TCase{180, skin::kPartSecondArrow},
                         TCase{199, skin::kPartSecondArrow}})
    EXPECT_EQ(skin::ScrollHitTest(c.along, 20, thumb, 200), c.part) << c.along;
}

TEST(ScrollGeometry, ADraggedThumbStaysBetweenTheArrows) {
  struct TCase {
    int movement, start;
  };
  // Thumb of 78 at 60 on a 200-pixel bar with 20-pixel arrows: 20 to 102.
  for (const TCase& c : {TCase{0, 60}, TCase{10, 70}, TCase{42, 102}, TCase{100, 102}, TCase{-40, 20}, TCase{-100, 20}})
    EXPECT_EQ(skin::DraggedThumbStart(60, c.movement, 20, 200, 78), c.start) << c.movement;
}

TEST(ScrollGeometry, AListThumbStandsForAPositionWithinTheRange) {
  struct TCase {
    const char* name;
    int offset, movement;
    TScrollValues v;
    int pos;
  };
  // 160 pixels of track, a 40-pixel thumb: 120 pixels of travel.
  const TCase cases[] = {
      {"half way", 0, 60, {0, 1000, 100, 0}, 450},
      {"one pixel", 0, 1, {0, 1000, 100, 0}, 8},
      {"past the end", 0, 200, {0, 1000, 100, 0}, 901},
      {"before the start", 30, -50, {0, 1000, 100, 0}, 0},
      {"from an offset", 30, 30, {0, 1000, 100, 0}, 450},
      {"no page, half way", 0, 80, {0, 100, 0, 0}, 50},
      {"no page, past the end", 0, 500, {0, 100, 0, 0}, 100},
      {"shifted range", 0, 60, {10, 1010, 100, 10}, 460},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(skin::ListThumbPosition(c.offset, c.movement, 160, 40, c.v), c.pos) << c.name;
}

TEST(ScrollGeometry, AThumbDragTellsEachChangeOnceThenThePositionAndThePostedEnd) {
  skin::TListThumbDrag drag(0, 160, 40, TScrollValues{0, 1000, 100, 0});
  for (int movement : {0, 1, 1, 60, 60, 61}) drag.Move(movement);
  drag.Release();
  const std::vector<TScrollNotice> expected = {
      {TScrollCode::ThumbTrack, 8, false},
      {TScrollCode::ThumbTrack, 450, false},
      {TScrollCode::ThumbTrack, 458, false},
      {TScrollCode::ThumbPosition, 458, false},
      {TScrollCode::EndScroll, 0, true},
  };
  EXPECT_EQ(drag.Notices(), expected);
}

TEST(ScrollGeometry, AThumbDragWithoutMovementOnlyEnds) {
  skin::TListThumbDrag drag(50, 160, 40, TScrollValues{0, 1000, 100, 375});
  drag.Move(0);
  drag.Release();
  ASSERT_EQ(drag.Notices().size(), 2u);
  EXPECT_EQ(drag.Notices()[0].Code, TScrollCode::ThumbPosition);
  EXPECT_EQ(drag.Notices()[1], (TScrollNotice{TScrollCode::EndScroll, 0, true}));
}

}  // namespace
