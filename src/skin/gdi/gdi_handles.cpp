/*
 * Gives the skin drawing code bitmap basics on GDI. BitmapSize reads a bitmap's size, BitmapDC
 * selects a bitmap into a memory DC set for COLORONCOLOR stretching, and CreateDib24 makes the
 * 24-bit top-down DIBs that the drawing routines compose into.
 */
#include "skin/gdi/gdi_handles.h"

namespace skin {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0) return {0, 0};
  // A top-down DIB reports a negative height, which is returned as positive.
  return {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight};
}

ui::TMemoryDC BitmapDC(HBITMAP bitmap, HDC reference) {
  ui::TMemoryDC dc(reference, bitmap);
  // The stretch mode is set only on a DC whose selection succeeded.
  if (dc.Valid()) SetStretchBltMode(dc.Handle(), COLORONCOLOR);
  return dc;
}

TOwnedBitmap CreateDib24(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 is the top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return TOwnedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

}  // namespace skin
