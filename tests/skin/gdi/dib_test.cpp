/*
 * Checks how pixel buffers and GDI bitmaps convert into each other. A buffer made into a bitmap
 * and read back is unchanged, even with padded rows. The routines that take an HBITMAP by
 * reference replace it with their rotated, mirrored or greyed result, and a null handle is
 * refused. Key-colour pixels take the given system colour.
 */
#include <gtest/gtest.h>

#include "skin/gdi/dib.h"
#include "skin/image/img_util.h"
#include "skin/image/numbered_picture.h"

namespace skin {
namespace {

TEST(Dib, PixelsSurviveTheWayThroughAGdiBitmap) {
  const TPixelBuffer p = Numbered(7, 3);  // 21-byte rows: padded in the DIB
  TOwnedBitmap bitmap = BitmapFromPixels(p);
  ASSERT_TRUE(bitmap);
  const std::optional<TPixelBuffer> back = PixelsFromBitmap(bitmap.get());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, p);
  EXPECT_FALSE(PixelsFromBitmap(nullptr).has_value());
}

TEST(Dib, HandleRoutinesReplaceTheBitmapWithTheResult) {
  const TPixelBuffer p = Numbered(3, 2);
  HBITMAP bitmap = BitmapFromPixels(p).release();
  // The handle must end up holding what the same routine gives on a copy of the buffer;
  // MirrorBitmap is checked the same way.
  ASSERT_TRUE(RotateBitmapLeft(bitmap));
  TPixelBuffer expected = p;
  RotateBitmapLeft(expected);
  EXPECT_EQ(PixelsFromBitmap(bitmap).value(), expected);
  ASSERT_TRUE(MirrorBitmap(bitmap));
  MirrorBitmap(expected);
  EXPECT_EQ(PixelsFromBitmap(bitmap).value(), expected);
  DeleteObject(bitmap);

  HBITMAP none = nullptr;
  // A null handle is refused with false.
  EXPECT_FALSE(GrayBitmap(none));
}

TEST(Dib, KeyColourTakesTheSystemColourTheSystemShows) {
  TPixelBuffer p(2, 1, kKeyColor);
  p.SetPixel(1, 0, MakeColor(255, 1, 255));
  HBITMAP bitmap = BitmapFromPixels(p).release();
  ASSERT_TRUE(ReplaceKeyColor(bitmap, SystemColor(COLOR_BTNFACE)));
  const TPixelBuffer out = PixelsFromBitmap(bitmap).value();
  EXPECT_EQ(out.Pixel(0, 0), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(out.Pixel(1, 0), MakeColor(255, 1, 255));
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace skin
