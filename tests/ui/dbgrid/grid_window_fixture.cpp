/*
 * Works out where the grid draws a cell from its options, scroll position and sizes, and saves the
 * screen area under a window as a 24-bit BMP file, so any window covering that area is captured
 * too.
 */
#include "grid_window_fixture.h"

#include <fstream>
#include <vector>

namespace gridtest {

RECT GridWindowTest::CellRect(int row, int column) {
  // The grid's own layout: indicator 11 + line, title + line, rows + line.
  int left = (grid->Options() & ui::dgIndicator) ? 12 : 0;
  left -= grid->HorzOffset();
  for (int i = 0; i < column; ++i)
    if (grid->Columns()[i].Visible) left += grid->Columns()[i].Width + 1;
  const int title = (grid->Options() & ui::dgTitles) ? grid->TitleRowHeight() + 1 : 0;
  // Title 18, rows 17, row 3 under TopRow 1: top = 19 + 2 × 18 = 55.
  const int top = title + (row - grid->TopRow()) * (grid->DefaultRowHeight() + 1);
  return RECT{left, top, left + grid->Columns()[column].Width, top + grid->DefaultRowHeight()};
}

void SaveWindowBitmap(HWND window, const char* path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // The bitmap is deselected first, as GetDIBits requires.
  SelectObject(memory, old);
  // Rows pad to four bytes: width 101 needs 303 and gets 304.
  const int stride = ((w * 24 + 31) / 32) * 4;
  std::vector<char> pixels(static_cast<size_t>(stride) * h);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A positive height stores rows bottom-up, as BMP files do.
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  GetDIBits(memory, bitmap, 0, h, pixels.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(BITMAPINFOHEADER);
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof(fh));
  out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof(BITMAPINFOHEADER));
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

}  // namespace gridtest
