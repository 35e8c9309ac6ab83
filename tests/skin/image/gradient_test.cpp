/*
 * Tests the ramp builder, the slot cache that hands out ramp indices, and GradientSpan, which maps
 * a clip range onto a rectangle's strips. Both MakeGradient and GetGradient throw
 * std::invalid_argument for a ramp of length zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "skin/image/gradient.h"

namespace skin {
namespace {

TEST(MakeGradient, RampsAndMidpoint) {
  // A one-step ramp from black to white holds only the midpoint, 127 on each channel.
  EXPECT_EQ(MakeGradient(1, 0, 0xFFFFFF), std::vector<TColor>{MakeColor(127, 127, 127)});
  const std::vector<TColor> ramp = MakeGradient(256, 0, 0xFFFFFF);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(ramp[static_cast<std::size_t>(i)], MakeColor(i, i, i));
  // Descending channels truncate toward zero: (-10 * 1 + 1) / 2 = -4.
  EXPECT_EQ(MakeGradient(3, MakeColor(10, 0, 0), 0)[1], MakeColor(6, 0, 0));
  EXPECT_THROW(MakeGradient(0, 0, 0), std::invalid_argument);
}

TEST(GradientCache, ReusesRampsAndReplacesTheOldestSlotAfter16) {
  TGradientCache cache;
  const int first = cache.GetGradient(10, 0, 0xFFFFFF);
  EXPECT_EQ(cache.GetGradient(10, 0, 0xFFFFFF), first);
  // Each further distinct ramp takes the next slot in order, so its index equals the loop count.
  for (int i = 1; i < TGradientCache::kSlots; ++i) EXPECT_EQ(cache.GetGradient(10 + i, 0, 0xFFFFFF), i);
  EXPECT_EQ(cache.GetGradient(5, 0, 0xFFFFFF), 0);  // the 17th ramp takes slot 0
  EXPECT_EQ(cache.Ramp(first).size(), 5u);          // the old index now names the new ramp
  // Length 11 is still cached in slot 1, so the lookup returns that slot rather than taking a new
  // one.
  EXPECT_EQ(cache.GetGradient(11, 0, 0xFFFFFF), 1);
  EXPECT_THROW(cache.GetGradient(0, 0, 0), std::invalid_argument);
}

TEST(GradientSpan, PaintsOnlyTheStripsInsideTheClip) {
  struct Case {
    int rectStart, rectEnd, clipStart, clipEnd;
    int size, first, last;
  };
  const Case cases[] = {
      {10, 20, 0, 100, 10, 0, 9},    // wholly visible
      {10, 20, 13, 17, 10, 3, 6},    // cut at both ends
      {10, 20, 30, 40, 10, 20, 9},   // clip past the end: nothing
  };
  for (const Case& c : cases) {
    const TGradientSpan s = GradientSpan(c.rectStart, c.rectEnd, c.clipStart, c.clipEnd);
    EXPECT_EQ(s.size, c.size);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(s.last, c.last);
  }
  EXPECT_TRUE(GradientSpan(10, 20, 30, 40).Empty());
  EXPECT_TRUE(GradientSpan(10, 10, 0, 100).Empty());
}

}  // namespace
}  // namespace skin
