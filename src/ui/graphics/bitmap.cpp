/*
 * Wraps a GDI DIB section whose top-down rows the code reads and writes directly through bits_,
 * each row padded to a multiple of four bytes. Canvas creates a memory DC and a canvas on first
 * use, and Clear tears them down before the bitmap itself. Only 24- and 32-bit pixel formats are
 * kept. Loading parses the BMP header and then lets GDI convert the source depth into the section.
 * Drawing reuses the canvas's DC when it exists, because the bitmap can be selected into only one
 * DC at a time.
 */
#include "ui/graphics/bitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "ui/exception.h"
#include "ui/graphics/bmp_header.h"

namespace ui {

namespace {

[[noreturn]] void BadBitmap() { throw Exception(L"Bitmap image is not valid"); }

int BitsPerPixel(TPixelFormat format) { return format == TPixelFormat::pf32bit ? 32 : 24; }

// Bytes of one pixel row of the section, padded to 4 as GDI lays them out.
size_t RowBytes(int width, int bitsPerPixel) {
  // Example: a width of 3 at 24 bits gives (72 + 31) / 32 = 3 words, which is 12 bytes: 9 bytes of
  // pixels and 3 of padding.
  return static_cast<size_t>(((width * bitsPerPixel + 31) / 32) * 4);
}

}  // namespace

TBitmap::~TBitmap() { Clear(); }

void TBitmap::Clear() {
  // The order matters: the canvas goes before its DC, and the DC goes before the bitmap selected
  // into it.
  canvas_.reset();
  dc_ = TMemoryDC();  // selects the bitmap out before it goes
  bitmap_.reset();
  bits_ = nullptr;
  width_ = height_ = 0;
}

void TBitmap::Create(int width, int height, TPixelFormat format) {
  Clear();
  // A zero or negative size leaves the bitmap empty rather than failing.
  if (width <= 0 || height <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = static_cast<WORD>(BitsPerPixel(format));
  bi.bmiHeader.biCompression = BI_RGB;
  bitmap_.reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0));
  if (!bitmap_) throw Exception(L"Out of system resources");
  width_ = width;
  height_ = height;
  format_ = format;
  // Every byte is set to 0xFF, so a new bitmap starts white, including the fourth byte of each
  // 32-bit pixel.
  std::memset(bits_, 0xFF, RowBytes(width, BitsPerPixel(format)) * static_cast<size_t>(height));
}

void TBitmap::SetSize(int width, int height) { Create(width, height, format_); }

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  if (Empty()) {
    format_ = format;
    return;
  }
  // The conversion draws the old pixels into a section of the new format, then Assign copies them
  // back into this bitmap.
  TBitmap copy;
  copy.Create(width_, height_, format);
  BitBlt(copy.Canvas().Handle(), 0, 0, width_, height_, Canvas().Handle(), 0, 0, SRCCOPY);
  Assign(copy);
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  // The source has the same size and format, so its rows have the same stride and can be copied in
  // one block.
  Create(other.width_, other.height_, other.format_);
  if (!other.Empty()) {
    std::memcpy(bits_, other.bits_, RowBytes(width_, BitsPerPixel(format_)) * static_cast<size_t>(height_));
  }
  Transparent = other.Transparent;
  TransparentColor = other.TransparentColor;
}

TCanvas& TBitmap::Canvas() {
  if (!dc_.Handle()) dc_ = TMemoryDC(nullptr, bitmap_.get());
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(dc_.Handle());
  return *canvas_;
}

COLORREF TBitmap::EffectiveTransparentColor() const {
  if (TransparentColor != clDefault) return ColorToRGB(TransparentColor);
  if (Empty()) return 0;
  // With rows stored top-down, this points to the bottom-left pixel. Its bytes are stored in
  // blue-green-red order, hence the reversed indices.
  const auto* p = static_cast<const std::uint8_t*>(bits_) +
                  RowBytes(width_, BitsPerPixel(format_)) * static_cast<size_t>(height_ - 1);
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::DrawTo(HDC dc, const RECT& r) const {
  if (Empty()) return;
  // A bitmap can be selected into one DC at a time: draw from our own DC
  // when the canvas holds it.
  TMemoryDC own;
  HDC src = dc_.Handle();
  if (!src) {
    own = TMemoryDC(dc, bitmap_.get());
    src = own.Handle();
  }
  if (Transparent) {
    TransparentBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), src, 0, 0, width_, height_,
                   EffectiveTransparentColor());
  } else {
    // COLORONCOLOR drops rows and columns when shrinking rather than blending them.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), src, 0, 0, width_, height_, SRCCOPY);
  }
}

void TBitmap::LoadFromMemory(std::span<const std::uint8_t> data) {
  TBmpLayout layout;
  try {
    layout = ParseBmpHeader(data);
  } catch (const BmpFormatError&) {
    BadBitmap();
  }
  // Let GDI convert any source depth into our 24- or 32-bit section. The
  // header is copied so that it is aligned for the system.
  std::vector<std::uint8_t> header(layout.InfoBytes);
  std::memcpy(header.data(), &data[layout.InfoOffset], header.size());
  // Any source depth other than 32 bits is converted into a 24-bit section.
  const TPixelFormat format = layout.BitCount == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  Create(layout.Width, layout.Height, format);
  HDC dc = Canvas().Handle();
  const auto height = static_cast<UINT>(layout.Height);
  // The file's own header is passed, so GDI handles the source's depth and row order. A zero
  // return leaves the bitmap cleared and throws.
  if (!SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(layout.Width), height, 0, 0, 0, height,
                         &data[layout.PixelOffset], reinterpret_cast<const BITMAPINFO*>(header.data()),
                         DIB_RGB_COLORS)) {
    Clear();
    BadBitmap();
  }
}

void TBitmap::LoadFromFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) throw Exception(L"Cannot open file \"" + path + L"\"");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadFromMemory(bytes);
}

void TBitmap::SetPixelsBgr24(int width, int height, std::span<const std::uint8_t> rows) {
  // The source rows are tightly packed at width * 3 bytes each, while each destination row uses
  // the padded stride. Example: a width of 3 copies 9 bytes into each 12-byte row.
  if (rows.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) BadBitmap();
  Create(width, height, TPixelFormat::pf24bit);
  const size_t stride = RowBytes(width, 24);
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits_) + stride * static_cast<size_t>(y),
                rows.data() + static_cast<size_t>(width) * 3 * y, static_cast<size_t>(width) * 3);
}

}  // namespace ui
