/*
 * Checks CalcButtonLayout against hand-worked positions; each input lists button, glyph and
 * caption width and height, then layout, margin and spacing, where -1 leaves margin or spacing
 * free.
 */
#include "ui/controls/button_layout.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct LayoutCase {
  const char* name;
  TButtonLayout layout;
  int margin, spacing;
  TLayoutPoint glyph;
  TLayoutRect text;
};

// A 100 x 30 button with a 16 x 16 glyph and a 40 x 14 caption.
TEST(ButtonLayout, PlacesGlyphAndCaptionByLayoutMarginAndSpacing) {
  // Row one: 16 + 4 + 40 = 60 leaves 40, so the pair starts at 20 and the caption spans 40 to 80,
  // with (30 - 16) / 2 = 7 and (30 - 14) / 2 = 8 vertically; all free splits the 44 spare pixels
  // into thirds of 14, so the caption starts at 14 + 16 + 14 = 44.
  const LayoutCase cases[] = {
      {"centred pair", TButtonLayout::blGlyphLeft, -1, 4, {20, 7}, {40, 8, 80, 22}},
      {"centred, glyph right", TButtonLayout::blGlyphRight, -1, 4, {64, 7}, {20, 8, 60, 22}},
      {"margin from the left", TButtonLayout::blGlyphLeft, 5, 4, {5, 7}, {25, 8, 65, 22}},
      {"margin, free spacing", TButtonLayout::blGlyphLeft, 5, -1, {5, 7}, {40, 8, 80, 22}},
      {"all free: thirds", TButtonLayout::blGlyphLeft, -1, -1, {14, 7}, {44, 8, 84, 22}},
  };
  for (const auto& c : cases) {
    TButtonLayoutInput in{100, 30, 16, 16, 40, 14, c.layout, c.margin, c.spacing};
    const TButtonLayoutResult out = CalcButtonLayout(in);
    EXPECT_EQ(out.GlyphPos, c.glyph) << c.name;
    EXPECT_EQ(out.TextBounds, c.text) << c.name;
  }
}

TEST(ButtonLayout, VerticalLayoutsStackGlyphAndCaption) {
  // The stack is 16 + 4 + 14 = 34 high, leaving 26, so the top item starts at 13; the glyph's x is
  // (60 - 16) / 2 = 22.
  TButtonLayoutInput in{60, 60, 16, 16, 40, 14, TButtonLayout::blGlyphTop, -1, 4};
  TButtonLayoutResult out = CalcButtonLayout(in);
  EXPECT_EQ(out.GlyphPos, (TLayoutPoint{22, 13}));
  EXPECT_EQ(out.TextBounds, (TLayoutRect{10, 33, 50, 47}));
  in.Layout = TButtonLayout::blGlyphBottom;
  out = CalcButtonLayout(in);
  EXPECT_EQ(out.GlyphPos, (TLayoutPoint{22, 31}));
  EXPECT_EQ(out.TextBounds, (TLayoutRect{10, 13, 50, 27}));
}

TEST(ButtonLayout, NoCaptionCentresTheGlyphWithoutSpacing) {
  // With an empty caption no spacing is added: (23 - 16) / 2 rounds down to 3.
  TButtonLayoutInput in{23, 22, 16, 16, 0, 0, TButtonLayout::blGlyphLeft, -1, 4};
  EXPECT_EQ(CalcButtonLayout(in).GlyphPos, (TLayoutPoint{3, 3}));
}

}  // namespace
}  // namespace ui
