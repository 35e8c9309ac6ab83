/*
 * Paints skin pictures through GDI into memory canvases and checks single pixels. It covers the
 * nine-grid builder, element, frame, bar and centred drawing, tiling, and a parent painting its
 * background into a child's DC. Most pictures come from SyntheticStrip, where each frame and
 * margin region has its own flat colour. RegionColor(frame, column, row) therefore names what must
 * appear at a pixel, and RegionOf maps a coordinate to column or row 0, 1 or 2 from the leading
 * and trailing margins.
 */
#include <gtest/gtest.h>

#include "skin/draw/synthetic_strip.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/memory_canvas.h"

namespace skin {
namespace {

using test::RegionColor;
using test::RegionOf;
using test::SyntheticStrip;
using test::TMemoryCanvas;

constexpr TColor kBackground = MakeColor(10, 120, 30);

TEST(BuildElementBitmap, NineGridOnGdiIsPixelExact) {
  // TMargins run left, top, right, bottom, as the RegionOf calls below show: x uses 3 and 4, y
  // uses 2 and 5.
  const TMargins m{3, 2, 4, 5};
  const TOwnedBitmap strip = test::ToBitmap(SyntheticStrip(3, 12, 11, m));
  // Each region is one flat colour, so a tiled and a stretched middle give the same pixels; both
  // must match the slicing exactly.
  for (bool tile : {false, true}) {
    SCOPED_TRACE(tile ? "tiled middle" : "stretched middle");
    // The rectangle is 40 by 30, so the result is built at that size and drawn from frame 2 of 3.
    TOwnedBitmap built = BuildElementBitmap(RECT{5, 5, 45, 35}, strip.get(), m, false, tile, 3, 2);
    const TPixelBuffer out = PixelsFromBitmap(built.get()).value();
    ASSERT_EQ(out.Width(), 40);
    ASSERT_EQ(out.Height(), 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(out.Pixel(x, y), RegionColor(2, RegionOf(x, 40, 3, 4), RegionOf(y, 30, 2, 5)))
            << x << "," << y;
      }
    }
  }
}

TEST(DrawSkinElement, TransparentElementShowsTheBackgroundThroughTheKey) {
  TPixelBuffer picture(6, 6, MakeColor(200, 0, 0));
  picture.FillRect(2, 2, 4, 4, kKeyColor);  // a hole in the middle
  picture.SetPixel(0, 0, kKeyColor);        // a cut corner
  const TOwnedBitmap strip = test::ToBitmap(picture);
  TMemoryCanvas canvas(40, 40, kBackground);
  // A 12 by 12 rectangle from a 6 by 6 picture with 2-pixel margins: corners copy one to one, so
  // the key pixel at (0, 0) lands at (10, 10), and the 2 by 2 middle stretches over x and y 12 to
  // 19, putting the hole at (16, 16).
  DrawSkinElement(canvas.DC(), RECT{10, 10, 22, 22}, strip.get(), false, false, true, 1, 1,
                  TMargins{2, 2, 2, 2});
  EXPECT_EQ(canvas.Pixel(10, 10), kBackground);            // corner key pixel
  EXPECT_EQ(canvas.Pixel(11, 10), MakeColor(200, 0, 0));
  EXPECT_EQ(canvas.Pixel(16, 16), kBackground);            // stretched hole
  EXPECT_EQ(canvas.Pixel(21, 21), MakeColor(200, 0, 0));
  // RECT right and bottom are exclusive, so 22 is just outside.
  EXPECT_EQ(canvas.Pixel(22, 22), kBackground);            // outside the rectangle

  // Opaque drawing copies the key colour like any other.
  DrawSkinElement(canvas.DC(), RECT{10, 10, 22, 22}, strip.get(), false, false, false, 1, 1,
                  TMargins{2, 2, 2, 2});
  EXPECT_EQ(canvas.Pixel(16, 16), kKeyColor);
}

TEST(DrawSkinElement, InvertedRectangleDrawsNothing) {
  const TOwnedBitmap strip = test::ToBitmap(TPixelBuffer(4, 4, MakeColor(1, 1, 1)));
  TMemoryCanvas canvas(20, 20, kBackground);
  // Right below left here, and bottom below top in the next call: nothing may be painted.
  DrawSkinElement(canvas.DC(), RECT{10, 10, 5, 15}, strip.get(), false, false, false, 1, 1, {});
  DrawSkinFrameStretched(canvas.DC(), RECT{5, 15, 10, 10}, strip.get(), false, 1, 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(canvas.Pixel(x, y), kBackground);
  }
}

TEST(DrawSkinFrame, SlicesOrOneStretchedFrame) {
  const TMargins m{2, 0, 3, 0};
  const TOwnedBitmap strip = test::ToBitmap(SyntheticStrip(2, 10, 4, m));
  TMemoryCanvas canvas(60, 20, kBackground);
  // The rectangle is 40 wide: the left slice covers x 5 and 6, the right slice the last 3 columns
  // from 42, and the middle covers x 7 to 41. With no top or bottom margin every row is row region
  // 1.
  DrawSkinFrame(canvas.DC(), RECT{5, 2, 45, 10}, strip.get(), false, 2, 2, m);
  EXPECT_EQ(canvas.Pixel(5, 2), RegionColor(2, 0, 1));
  EXPECT_EQ(canvas.Pixel(6, 9), RegionColor(2, 0, 1));
  EXPECT_EQ(canvas.Pixel(7, 5), RegionColor(2, 1, 1));
  EXPECT_EQ(canvas.Pixel(41, 5), RegionColor(2, 1, 1));
  EXPECT_EQ(canvas.Pixel(42, 5), RegionColor(2, 2, 1));
  EXPECT_EQ(canvas.Pixel(45, 5), kBackground);

  // Narrower than a frame: the whole frame 1 squeezed in, both ends kept.
  DrawSkinFrame(canvas.DC(), RECT{50, 2, 55, 10}, strip.get(), false, 2, 1, m);
  EXPECT_EQ(canvas.Pixel(50, 5), RegionColor(1, 0, 1));
  EXPECT_EQ(canvas.Pixel(54, 5), RegionColor(1, 2, 1));
}

TEST(DrawSkinBar, SlicesAroundARepeatedMiddleKeyedWhenTransparent) {
  TPixelBuffer picture = SyntheticStrip(1, 9, 4, {2, 0, 3, 0});
  picture.SetPixel(0, 0, kKeyColor);
  const TOwnedBitmap strip = test::ToBitmap(picture);
  TMemoryCanvas canvas(40, 10, kBackground);
  // Transparent: the key pixel at (0, 0) lets the background through. The 4-pixel middle repeats
  // across x 2 to 26, and the 3-pixel right slice starts at 30 minus 3, which is 27.
  DrawSkinBar(canvas.DC(), RECT{0, 0, 30, 8}, strip.get(), false, true, 1, 1, TMargins{2, 0, 3, 0});
  EXPECT_EQ(canvas.Pixel(0, 0), kBackground);
  EXPECT_EQ(canvas.Pixel(1, 7), RegionColor(1, 0, 1));
  EXPECT_EQ(canvas.Pixel(15, 4), RegionColor(1, 1, 1));
  EXPECT_EQ(canvas.Pixel(27, 4), RegionColor(1, 2, 1));
  EXPECT_EQ(canvas.Pixel(30, 4), kBackground);
}

TEST(DrawSkinFrameCentered, LargerFrameLandsAtANegativeOffset) {
  TPixelBuffer picture(20, 10, MakeColor(50, 50, 50));
  picture.FillRect(10, 0, 20, 10, MakeColor(90, 90, 90));  // frame 2
  picture.SetPixel(10, 0, MakeColor(1, 2, 3));            // frame 2's top-left
  const TOwnedBitmap strip = test::ToBitmap(picture);
  TMemoryCanvas canvas(20, 20, kBackground);
  // A 6 x 6 rectangle at (2, 2): the 10 x 10 frame goes to (0, 0).
  DrawSkinFrameCentered(canvas.DC(), RECT{2, 2, 8, 8}, strip.get(), false, 2, 2);
  EXPECT_EQ(canvas.Pixel(0, 0), MakeColor(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(9, 9), MakeColor(90, 90, 90));
  EXPECT_EQ(canvas.Pixel(10, 10), kBackground);
}

TEST(TileBitmap, CopiesRunPastTheDestination) {
  TPixelBuffer picture(4, 4, 0);
  picture.FillRect(1, 1, 3, 3, MakeColor(70, 0, 0));
  const TOwnedBitmap strip = test::ToBitmap(picture);
  TMemoryCanvas canvas(20, 10, kBackground);
  // The 2 by 2 source block is copied at x 0, 2 and 4. The last copy runs to x 6, past the
  // destination's right edge of 5, while the height of 2 fits exactly.
  TileBitmap(canvas.DC(), RECT{0, 0, 5, 2}, strip.get(), RECT{1, 1, 3, 3});
  EXPECT_EQ(canvas.Pixel(0, 0), MakeColor(70, 0, 0));
  EXPECT_EQ(canvas.Pixel(5, 1), MakeColor(70, 0, 0));  // third copy starts at x = 4
  EXPECT_EQ(canvas.Pixel(6, 0), kBackground);
  EXPECT_EQ(canvas.Pixel(0, 2), kBackground);
}

// The parent paints into the child's DC as if at the child's place.
LRESULT CALLBACK ParentProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Erasing fills the whole 200 by 200 parent blue, so every canvas pixel not marked below must be
  // blue.
  if (msg == WM_ERASEBKGND) {
    RECT all{0, 0, 200, 200};
    HBRUSH brush = CreateSolidBrush(MakeColor(0, 0, 200));
    FillRect(reinterpret_cast<HDC>(wp), &all, brush);
    DeleteObject(brush);
    return 1;
  }
  // Only a WM_PAINT that brings a DC in wParam paints the mark; a normal WM_PAINT goes to
  // DefWindowProcW.
  if (msg == WM_PAINT && wp != 0) {
    RECT mark{30, 20, 31, 21};  // one pixel in parent co-ordinates
    HBRUSH brush = CreateSolidBrush(MakeColor(255, 255, 0));
    FillRect(reinterpret_cast<HDC>(wp), &mark, brush);
    DeleteObject(brush);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

TEST(PaintParentBackground, ParentPaintsUnderTheChild) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"SkinTestParent";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND parent = CreateWindowExW(0, L"SkinTestParent", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(parent, nullptr);
  // The child sits at (20, 10) and is 40 by 30, the canvas size, so the parent's mark at (30, 20)
  // must appear at (10, 10) on the canvas.
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 20, 10, 40, 30, parent, nullptr,
                               wc.hInstance, nullptr);
  ASSERT_NE(child, nullptr);

  TMemoryCanvas canvas(40, 30, kBackground);
  PaintParentBackground(child, canvas.DC());
  EXPECT_EQ(canvas.Pixel(0, 0), MakeColor(0, 0, 200));
  EXPECT_EQ(canvas.Pixel(10, 10), MakeColor(255, 255, 0));
  EXPECT_EQ(canvas.Pixel(11, 10), MakeColor(0, 0, 200));

  // Drawing into the DC afterwards is not clipped or moved any more.
  RECT corner{39, 29, 40, 30};
  HBRUSH brush = CreateSolidBrush(MakeColor(5, 5, 5));
  FillRect(canvas.DC(), &corner, brush);
  DeleteObject(brush);
  EXPECT_EQ(canvas.Pixel(39, 29), MakeColor(5, 5, 5));

  PaintParentBackground(parent, canvas.DC());  // no parent: nothing happens
  DestroyWindow(parent);
  UnregisterClassW(L"SkinTestParent", wc.hInstance);
}

}  // namespace
}  // namespace skin
