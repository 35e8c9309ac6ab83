// A device-independent bitmap (24 or 32 bits per pixel) with its own canvas,
// loadable from a BMP file image, optionally drawn with a transparent colour.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/component_names.h"

namespace ui {

enum class TPixelFormat { pf24bit, pf32bit };

class TBitmap : public TPersistent {
 public:
  TBitmap() = default;
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  std::string_view ClassName() const override { return "TBitmap"; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return !bitmap_; }
  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat format);
  // Resizes; the new picture is filled with white.
  void SetSize(int width, int height);
  void Assign(const TBitmap& other);
  void Clear();

  // Reads a BMP file image (file header included); throws ui::Exception on
  // malformed or truncated data.
  void LoadFromMemory(std::span<const std::uint8_t> data);
  void LoadFromFile(const std::wstring& path);
  // Takes 24-bit rows, top first, in B, G, R order.
  void SetPixelsBgr24(int width, int height, std::span<const std::uint8_t> rows);

  bool Transparent = false;
  // clDefault: the bottom-left pixel, as the class library does.
  TColor TransparentColor = clDefault;
  COLORREF EffectiveTransparentColor() const;

  TCanvas& Canvas();
  HBITMAP Handle() const { return bitmap_.get(); }
  void DrawTo(HDC dc, const RECT& r) const;

 private:
  void Create(int width, int height, TPixelFormat format);
  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = TPixelFormat::pf24bit;
  TOwnedBitmap bitmap_;
  void* bits_ = nullptr;
  TMemoryDC dc_;  // made when the canvas is first asked for
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace ui
