/*
 * Table-driven checks of ParseColour. With three or more numbers in the text, the first three
 * become red, green and blue, each taken modulo 256. With fewer, only the first is used, as red,
 * and text without digits gives 0.
 */
#include "skin/engine/elements/parse_colour.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One input text and the colour ParseColour must return for it.
struct TCase {
  std::string text;
  skin::TColor expected;
};

class ParseColourTest : public testing::TestWithParam<TCase> {};

TEST_P(ParseColourTest, GivesTheColourOfTheText) {
  EXPECT_EQ(skin::ParseColour(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseColourTest,
    testing::Values(TCase{"", 0}, TCase{"255,128,0", skin::MakeColor(255, 128, 0)},
                    TCase{"0,0,255", skin::MakeColor(0, 0, 255)},
                    TCase{"  0 ; 0 ; 255  ", skin::MakeColor(0, 0, 255)},
                    TCase{"10,20", skin::MakeColor(10, 0, 0)},
                    TCase{"12 34", skin::MakeColor(12, 0, 0)},
                    TCase{"1,2,3,4,5", skin::MakeColor(1, 2, 3)},
                    // Each number modulo 256.
                    TCase{"256,257,511", skin::MakeColor(0, 1, 255)},
                    // Letters separate numbers like any other character.
                    TCase{"R10G20B30", skin::MakeColor(10, 20, 30)},
                    TCase{"x", 0}));

}  // namespace
