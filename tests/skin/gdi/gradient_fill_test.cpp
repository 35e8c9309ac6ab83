/*
 * Checks GradientFillRect on a real memory device context: the ramp spans the whole rectangle, but
 * only pixels inside both the clip region and the rectangle change, and system colour markers are
 * resolved before painting.
 */
#include <gtest/gtest.h>

#include "skin/gdi/gradient_fill.h"
#include "skin/gdi/memory_canvas.h"

namespace skin {
namespace {

using test::TMemoryCanvas;

TEST(GradientFillRect, LaysTheRampOverTheWholeRectangleButPaintsOnlyTheClip) {
  TMemoryCanvas canvas(300, 20, MakeColor(1, 2, 3));
  TGradientCache cache;
  HRGN clip = CreateRectRgn(100, 0, 200, 20);
  SelectClipRgn(canvas.DC(), clip);
  DeleteObject(clip);
  const RECT rect{0, 0, 256, 10};
  // A 256-wide ramp from black to white gives column x the grey (x, x, x), while columns 99 and
  // 200 and row 10 (below the rectangle) keep the fill (1, 2, 3).
  GradientFillRect(cache, canvas.DC(), rect, 0, false, 0xFFFFFF);
  EXPECT_EQ(canvas.Pixel(99, 5), MakeColor(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(100, 5), MakeColor(100, 100, 100));
  EXPECT_EQ(canvas.Pixel(150, 9), MakeColor(150, 150, 150));
  EXPECT_EQ(canvas.Pixel(199, 0), MakeColor(199, 199, 199));
  EXPECT_EQ(canvas.Pixel(200, 5), MakeColor(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(150, 10), MakeColor(1, 2, 3));
}

TEST(GradientFillRect, VerticalRampsResolveSystemColours) {
  TMemoryCanvas canvas(10, 40, 0);
  TGradientCache cache;
  GradientFillRect(cache, canvas.DC(), RECT{0, 0, 10, 40}, SystemColor(COLOR_BTNFACE), true,
                   SystemColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.Pixel(5, 0), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(canvas.Pixel(5, 39), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
}

}  // namespace
}  // namespace skin
