// What a window shows on the test display: one pixel of it, or all of it
// saved as a BMP file a person can look at after the run.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_window {

// The colour on the screen at a point of the window's client area.
inline COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return color;
}

// The bits of a rectangle of the screen as a device-independent bitmap of the
// given depth, rows from the top (top-down) or from the bottom (as a BMP file
// holds them); the bitmap's header is written into `header`.
inline std::vector<char> ScreenRectBits(const RECT& r, WORD bitCount, bool topDown,
                                        BITMAPINFOHEADER& header) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  header = BITMAPINFOHEADER{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = w;
  header.biHeight = topDown ? -h : h;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  if (w <= 0 || h <= 0) return {};
  const int stride = ((w * bitCount + 31) / 32) * 4;
  std::vector<char> bits(static_cast<size_t>(stride) * h);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader = header;
  GetDIBits(memory, bitmap, 0, h, bits.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bits;
}

// The colours of a rectangle of the screen, row by row from its top left.
inline std::vector<COLORREF> ScreenRectPixels(const RECT& r) {
  BITMAPINFOHEADER header;
  const std::vector<char> bits = ScreenRectBits(r, 32, true, header);
  std::vector<COLORREF> colours;
  colours.reserve(bits.size() / 4);
  for (size_t i = 0; i + 3 < bits.size(); i += 4) {
    const auto byte = [&](size_t k) { return static_cast<BYTE>(bits[i + k]); };
    colours.push_back(RGB(byte(2), byte(1), byte(0)));
  }
  return colours;
}

// Saves a rectangle of the screen as a 24-bit BMP file.
inline void SaveScreenRectBitmap(const RECT& r, const std::filesystem::path& path) {
  BITMAPINFOHEADER header;
  const std::vector<char> pixels = ScreenRectBits(r, 24, false, header);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(BITMAPINFOHEADER);
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof(fh));
  out.write(reinterpret_cast<const char*>(&header), sizeof(BITMAPINFOHEADER));
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// Saves the window as it shows on the screen as a 24-bit BMP file.
inline void SaveWindowBitmap(HWND window, const char* path) {
  RECT r;
  GetWindowRect(window, &r);
  SaveScreenRectBitmap(r, path);
}

}  // namespace testing_window
