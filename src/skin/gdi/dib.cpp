/*
 * Converts between GDI bitmaps and top-down 24-bit pixel buffers with GetDIBits and SetDIBits
 * against the screen DC. It also lets the pixel-buffer image routines work on a bitmap handle
 * through Replace: read the pixels, run the routine, build a new bitmap, and only then swap the
 * handle.
 */
#include "skin/gdi/dib.h"

#include <vector>

#include "skin/gdi/win_color.h"
#include "skin/image/img_util.h"

namespace skin {

namespace {

BITMAPINFO Info24(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as TPixelBuffer
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// DIB rows are padded to a multiple of 4 bytes. For example, width 5 needs 15 bytes, which rounds
// up to 16.
std::size_t DibStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

template <typename Operation>
bool Replace(HBITMAP& bitmap, Operation operation) {
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(bitmap);
  if (!pixels) return false;
  operation(*pixels);
  TOwnedBitmap replacement = BitmapFromPixels(*pixels);
  if (!replacement) return false;
  // The old bitmap is deleted only after the replacement exists, and release hands the new handle
  // to the caller. A failure at any earlier step leaves the handle as it was.
  DeleteObject(bitmap);
  bitmap = replacement.release();
  return true;
}

}  // namespace

std::optional<TPixelBuffer> PixelsFromBitmap(HBITMAP bitmap) {
  const SIZE size = BitmapSize(bitmap);
  if (size.cx < 1 || size.cy < 1) return {};
  BITMAPINFO info = Info24(size.cx, size.cy);
  const std::size_t stride = DibStride(size.cx);
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(size.cy));
  const ui::TClientDC screen;
  // The 24-bit header makes GetDIBits convert from whatever format the bitmap has. Fewer lines
  // than the height count as failure.
  const int lines = GetDIBits(screen.Handle(), bitmap, 0, static_cast<UINT>(size.cy), bits.data(), &info,
                              DIB_RGB_COLORS);
  if (lines != size.cy) return {};
  TPixelBuffer pixels(size.cx, size.cy);
  for (int y = 0; y < size.cy; ++y) {
    const std::uint8_t* src = bits.data() + stride * static_cast<std::size_t>(y);
    // Each DIB row is read at its padded stride, but only the buffer's row length is copied.
    std::copy(src, src + pixels.Stride(), pixels.Row(y));
  }
  return pixels;
}

TOwnedBitmap BitmapFromPixels(const TPixelBuffer& pixels) {
  if (pixels.Empty()) return nullptr;
  TOwnedBitmap bitmap = CreateDib24(pixels.Width(), pixels.Height());
  if (!bitmap) return nullptr;
  const std::size_t stride = DibStride(pixels.Width());
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(pixels.Height()));
  for (int y = 0; y < pixels.Height(); ++y) {
    // Each buffer row lands at the start of its padded DIB row; the pad bytes stay zero.
    std::copy(pixels.Row(y), pixels.Row(y) + pixels.Stride(),
              bits.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
  }
  BITMAPINFO info = Info24(pixels.Width(), pixels.Height());
  const ui::TClientDC screen;
  const int lines = SetDIBits(screen.Handle(), bitmap.get(), 0, static_cast<UINT>(pixels.Height()),
                              bits.data(), &info, DIB_RGB_COLORS);
  // On a partial write, the new bitmap is freed by its owner and null is returned.
  if (lines != pixels.Height()) return nullptr;
  return bitmap;
}

bool GrayBitmap(HBITMAP& bitmap) {
  // The lambda's parameter type selects the pixel-buffer overload of the same name, so the wrapper
  // does not call itself.
  return Replace(bitmap, [](TPixelBuffer& p) { GrayBitmap(p); });
}
bool ReplaceKeyColor(HBITMAP& bitmap, TColor color) {
  return Replace(bitmap, [color](TPixelBuffer& p) { ReplaceKeyColor(p, color, WinSystemColor); });
}
bool MirrorBitmap(HBITMAP& bitmap) {
  return Replace(bitmap, [](TPixelBuffer& p) { MirrorBitmap(p); });
}
bool FlipBitmap(HBITMAP& bitmap) {
  return Replace(bitmap, [](TPixelBuffer& p) { FlipBitmap(p); });
}
bool RotateBitmapLeft(HBITMAP& bitmap) {
  return Replace(bitmap, [](TPixelBuffer& p) { RotateBitmapLeft(p); });
}
bool RotateBitmapRight(HBITMAP& bitmap) {
  return Replace(bitmap, [](TPixelBuffer& p) { RotateBitmapRight(p); });
}

}  // namespace skin
