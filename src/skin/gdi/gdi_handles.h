// Owning handles for the GDI objects the drawing code makes for itself, and a
// memory device context with one bitmap selected for the duration of a scope.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace skin {

struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TOwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TGdiObjectDeleter>;

// Width and height of a bitmap; 0 x 0 for none.
SIZE BitmapSize(HBITMAP bitmap);

class TMemoryDC {
 public:
  // A memory DC compatible with `reference` (the screen when null) with
  // `bitmap` selected; the bitmap is deselected and the DC deleted at the end.
  explicit TMemoryDC(HBITMAP bitmap, HDC reference = nullptr);
  ~TMemoryDC();
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  HDC Handle() const { return dc_; }
  bool Valid() const { return dc_ != nullptr && selected_; }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
  bool selected_ = false;
};

// A 24-bit top-down device-independent bitmap of the given size; null for a
// size without area.
TOwnedBitmap CreateDib24(int width, int height);

}  // namespace skin
