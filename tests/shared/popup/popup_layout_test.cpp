// The notices' numbers: slots, slide bounds, gradient colours, centring.
#include <gtest/gtest.h>

#include "shared/popup/popup_layout.h"

namespace shared {
namespace {

TEST(PopupLayout, FiveBoxesStackUpwardsThenANewColumnStartsToTheLeft) {
  const struct {
    int slot;
    TPopupOffset offset;
  } cases[] = {{0, {0, 0}},     {1, {0, 120}},   {2, {0, 240}},   {3, {0, 360}},
               {4, {0, 480}},   {5, {200, 0}},   {6, {200, 120}}, {9, {200, 480}},
               {10, {400, 0}},  {12, {400, 240}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(PopupSlotOffset(c.slot), c.offset);
  }
}

TEST(PopupLayout, TheSlideEndsExactlyOneBoxHighAtTheSlotInsideTheWorkArea) {
  // A work area that does not start at the screen's corner (a task bar on
  // the left and at the top).
  const TWorkArea area{60, 30, 1024, 738};
  const struct {
    TPopupOffset offset;
    int step;
    TPopupRect bounds;
  } cases[] = {
      {{0, 0}, 120, {824, 618, 200, 120}},
      {{0, 480}, 120, {824, 138, 200, 120}},
      {{200, 0}, 120, {624, 618, 200, 120}},
      {{0, 0}, 1, {824, 737, 200, 1}},
      {{0, 120}, 60, {824, 558, 200, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(SlideInBounds(area, c.offset, c.step), c.bounds);
  }
  // The bottom edge of each finished box is its slot's distance above the
  // work area's bottom, and two neighbours never overlap.
  for (int slot = 0; slot < 4; ++slot) {
    const TPopupRect lower = SlideInBounds(area, PopupSlotOffset(slot), kPopupHeight);
    const TPopupRect upper = SlideInBounds(area, PopupSlotOffset(slot + 1), kPopupHeight);
    EXPECT_EQ(lower.Top + lower.Height, area.Bottom - slot * 120);
    EXPECT_EQ(upper.Top + upper.Height, lower.Top);
  }
}

TEST(PopupLayout, GradientColoursGoFromTheFirstToTheLastStep) {
  const struct {
    std::uint32_t from, to;
    int step, steps;
    std::uint32_t expected;
  } cases[] = {
      {0x000000, 0xFFFFFF, 1, 121, 0x000000},
      {0x000000, 0xFFFFFF, 121, 121, 0xFFFFFF},
      {0x000000, 0x0000FF, 2, 3, 0x000080},   // 127.5 rounds up
      {0x0000FF, 0x000000, 2, 3, 0x00007F},   // the step of -127.5 rounds away from zero
      {0xD8B49C, 0xFFFFFF, 61, 121, 0xECDACE},  // each channel half way
      {0x102030, 0x102030, 50, 100, 0x102030},
      {0x123456, 0xFFFFFF, 1, 1, 0x123456},    // one step: the first colour
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(GradientColor(c.from, c.to, c.step, c.steps), c.expected);
  }
}

TEST(PopupLayout, CentringRoundsHalvesToTheEvenNeighbour) {
  const struct {
    int outer, inner, offset;
  } cases[] = {{200, 185, 8}, {120, 13, 54}, {120, 15, 52}, {120, 14, 53}, {120, 120, 0}, {120, 130, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    EXPECT_EQ(CentredOffset(c.outer, c.inner), c.offset);
  }
}

}  // namespace
}  // namespace shared
