/*
 * Checks MixColor's weight scale and how it resolves system colour markers through a supplied
 * lookup, and checks ColorMetric's saturation values on chosen colours.
 */
#include <gtest/gtest.h>

#include "skin/image/color.h"

namespace skin {
namespace {

// Gives each channel a different multiple of the index, so index 10 resolves to (10, 20, 30) and a
// wrong index or channel order shows.
TColor FakeSystem(int index) { return MakeColor(index, 2 * index, 3 * index); }

TEST(MixColor, WeightBelow100IsAPercentageElsePerMille) {
  const TColor a = MakeColor(200, 0, 100);
  const TColor b = MakeColor(0, 200, 100);
  // 99 % of a: (0 * 1 + 200 * 99 + 50) / 100 = 198.5 -> 198.
  EXPECT_EQ(MixColor(a, b, 99, FakeSystem), MakeColor(198, 2, 100));
  // 100 is per mille: 10 % of a, 90 % of b.
  EXPECT_EQ(MixColor(a, b, 100, FakeSystem), MakeColor(20, 180, 100));
  // At 1000 per mille the result is all of the first colour, and at weight 0 it is all of the
  // second.
  EXPECT_EQ(MixColor(a, b, 1000, FakeSystem), a);
  EXPECT_EQ(MixColor(a, b, 0, FakeSystem), b);
}

TEST(MixColor, ResolvesSystemColoursFirst) {
  EXPECT_EQ(MixColor(SystemColor(10), 0, 1000, FakeSystem), MakeColor(10, 20, 30));
  EXPECT_EQ(MixColor(0x80000005U, MakeColor(1, 1, 1), 0, FakeSystem), MakeColor(1, 1, 1));
}

TEST(ColorMetric, MeasuresSaturation) {
  struct Case {
    TColor color;
    int expected;
  };
  const Case cases[] = {
      {MakeColor(159, 159, 0), 200},    // every channel below 160
      {MakeColor(255, 255, 255), 0},
      {MakeColor(255, 0, 0), 255},
      {MakeColor(200, 100, 100), 128},  // 127.5 rounds to even 128
      {MakeColor(170, 85, 85), 128},    // 127.5 again
      {MakeColor(160, 150, 0), 255},
      {MakeColor(255, 254, 254), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorMetric(c.color), c.expected) << std::hex << c.color;
}

}  // namespace
}  // namespace skin
