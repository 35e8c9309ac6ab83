#include "ui/graphics/bitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "ui/exception.h"

namespace ui {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void BadBitmap() { throw Exception(L"Bitmap image is not valid"); }

}  // namespace

TBitmap::~TBitmap() { Clear(); }

void TBitmap::Clear() {
  canvas_.reset();
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

void TBitmap::Create(int width, int height, TPixelFormat format) {
  Clear();
  if (width <= 0 || height <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = format == TPixelFormat::pf32bit ? 32 : 24;
  bi.bmiHeader.biCompression = BI_RGB;
  bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!bitmap_) throw Exception(L"Out of system resources");
  width_ = width;
  height_ = height;
  format_ = format;
  const int stride = ((width * (format == TPixelFormat::pf32bit ? 32 : 24) + 31) / 32) * 4;
  std::memset(bits_, 0xFF, static_cast<size_t>(stride) * static_cast<size_t>(height));
}

void TBitmap::SetSize(int width, int height) { Create(width, height, format_); }

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  if (Empty()) {
    format_ = format;
    return;
  }
  TBitmap copy;
  copy.Create(width_, height_, format);
  BitBlt(copy.Canvas().Handle(), 0, 0, width_, height_, Canvas().Handle(), 0, 0, SRCCOPY);
  Assign(copy);
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  Create(other.width_, other.height_, other.format_);
  if (!other.Empty()) {
    const int stride = ((width_ * (format_ == TPixelFormat::pf32bit ? 32 : 24) + 31) / 32) * 4;
    std::memcpy(bits_, other.bits_, static_cast<size_t>(stride) * static_cast<size_t>(height_));
  }
  Transparent = other.Transparent;
  TransparentColor = other.TransparentColor;
}

TCanvas& TBitmap::Canvas() {
  if (!dc_) {
    dc_ = CreateCompatibleDC(nullptr);
    if (bitmap_) oldBitmap_ = SelectObject(dc_, bitmap_);
  }
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(dc_);
  return *canvas_;
}

COLORREF TBitmap::EffectiveTransparentColor() const {
  if (TransparentColor != clDefault) return ColorToRGB(TransparentColor);
  if (Empty()) return 0;
  const int stride = ((width_ * (format_ == TPixelFormat::pf32bit ? 32 : 24) + 31) / 32) * 4;
  const auto* p = static_cast<const std::uint8_t*>(bits_) + static_cast<size_t>(stride) * (height_ - 1);
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::DrawTo(HDC dc, const RECT& r) const {
  if (Empty()) return;
  // A bitmap can be selected into one DC at a time: draw from our own DC
  // when the canvas holds it.
  HDC src = dc_ ? dc_ : CreateCompatibleDC(dc);
  HGDIOBJ old = dc_ ? nullptr : SelectObject(src, bitmap_);
  if (Transparent) {
    TransparentBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), src, 0, 0, width_, height_,
                   EffectiveTransparentColor());
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), src, 0, 0, width_, height_, SRCCOPY);
  }
  if (!dc_) {
    SelectObject(src, old);
    DeleteDC(src);
  }
}

void TBitmap::LoadFromMemory(std::span<const std::uint8_t> data) {
  // BITMAPFILEHEADER (14 bytes) then a BITMAPINFOHEADER or larger header.
  if (data.size() < 14 + 40 || data[0] != 'B' || data[1] != 'M') BadBitmap();
  const std::uint32_t offBits = Le32(&data[10]);
  const std::uint8_t* info = &data[14];
  const std::uint32_t headerSize = Le32(info);
  if (headerSize < 40 || 14 + headerSize > data.size()) BadBitmap();
  const std::int32_t width = static_cast<std::int32_t>(Le32(info + 4));
  const std::int32_t rawHeight = static_cast<std::int32_t>(Le32(info + 8));
  const std::uint16_t bitCount = Le16(info + 14);
  const std::uint32_t compression = Le32(info + 16);
  std::uint32_t colorsUsed = Le32(info + 32);
  if (width <= 0 || rawHeight == 0 || width > 32768 || rawHeight > 32768 || rawHeight < -32768) BadBitmap();
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    BadBitmap();
  if (compression != BI_RGB && compression != BI_BITFIELDS) BadBitmap();
  const std::uint32_t height = static_cast<std::uint32_t>(rawHeight < 0 ? -rawHeight : rawHeight);
  if (bitCount <= 8 && colorsUsed == 0) colorsUsed = 1u << bitCount;
  if (colorsUsed > 256) BadBitmap();
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
  const std::uint64_t pixelBytes = stride * height;
  const std::uint64_t masks = compression == BI_BITFIELDS && headerSize == 40 ? 12 : 0;
  const std::uint64_t tableBytes = static_cast<std::uint64_t>(colorsUsed) * 4 + masks;
  if (14 + headerSize + tableBytes > data.size() || offBits > data.size() ||
      pixelBytes > data.size() - offBits)
    BadBitmap();

  // Let GDI convert any source depth into our 24- or 32-bit section.
  std::vector<std::uint8_t> header(headerSize + tableBytes);
  std::memcpy(header.data(), info, header.size());
  const TPixelFormat format = bitCount == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  Create(width, static_cast<int>(height), format);
  HDC dc = Canvas().Handle();
  if (!SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), height, 0, 0, 0, height, &data[offBits],
                         reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS)) {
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
  if (rows.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) BadBitmap();
  Create(width, height, TPixelFormat::pf24bit);
  const int stride = ((width * 24 + 31) / 32) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits_) + static_cast<size_t>(stride) * y,
                rows.data() + static_cast<size_t>(width) * 3 * y, static_cast<size_t>(width) * 3);
}

}  // namespace ui
