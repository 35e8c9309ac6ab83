// Scoped GDI helpers: every handle the drawing code makes or borrows is owned
// by one of these and given back at the end of its scope, also when a drawing
// step throws. All of them are move-only.
//   TOwnedBitmap/Brush/Pen/Font/Region  DeleteObject at the end
//   TOwnedIcon, TOwnedMenu              DestroyIcon, DestroyMenu at the end
//   TSelectedObject                     SelectObject, the previous one restored
//   TMemoryDC                           CreateCompatibleDC (+ a bitmap selected)
//   TClientDC                           GetDC of a window (the screen for null)
//   TPaintDC                            BeginPaint / EndPaint
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class Handle>
using TOwnedGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiObjectDeleter>;
using TOwnedBitmap = TOwnedGdiObject<HBITMAP>;
using TOwnedBrush = TOwnedGdiObject<HBRUSH>;
using TOwnedPen = TOwnedGdiObject<HPEN>;
using TOwnedFont = TOwnedGdiObject<HFONT>;
using TOwnedRegion = TOwnedGdiObject<HRGN>;

struct TIconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using TOwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;

// A menu this code made (CreateMenu, CreatePopupMenu), destroyed with the
// drop-downs it holds. Not for a menu a window or a framework menu owns.
struct TMenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using TOwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, TMenuDeleter>;

// Selects an object into a DC and selects the previous one back at the end.
class TSelectedObject {
 public:
  TSelectedObject() = default;
  TSelectedObject(HDC dc, HGDIOBJ object) : dc_(dc) {
    if (!dc || !object) return;
    previous_ = SelectObject(dc, object);
    if (previous_ == HGDI_ERROR) previous_ = nullptr;
  }
  ~TSelectedObject() { Restore(); }
  TSelectedObject(TSelectedObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  TSelectedObject& operator=(TSelectedObject&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }
  TSelectedObject(const TSelectedObject&) = delete;
  TSelectedObject& operator=(const TSelectedObject&) = delete;

  // Whether the selection took place (and will be undone).
  bool Selected() const { return previous_ != nullptr; }
  // Selects the previous object back now.
  void Restore() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    previous_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// A memory DC compatible with `reference` (the screen when null), optionally
// with a bitmap selected; the bitmap is selected out before the DC goes.
class TMemoryDC {
 public:
  TMemoryDC() = default;
  explicit TMemoryDC(HDC reference) : dc_(CreateCompatibleDC(reference)) {}
  TMemoryDC(HDC reference, HBITMAP bitmap) : TMemoryDC(reference) { Select(bitmap); }
  ~TMemoryDC() { Reset(); }
  TMemoryDC(TMemoryDC&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::move(other.bitmap_)) {}
  TMemoryDC& operator=(TMemoryDC&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = std::exchange(other.dc_, nullptr);
      bitmap_ = std::move(other.bitmap_);
    }
    return *this;
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  HDC Handle() const { return dc_; }
  // Selects `bitmap` in place of the one selected before (if any).
  bool Select(HBITMAP bitmap) {
    bitmap_.Restore();
    if (!dc_ || !bitmap) return false;
    bitmap_ = TSelectedObject(dc_, bitmap);
    return bitmap_.Selected();
  }
  // A DC that exists and has a bitmap selected.
  bool Valid() const { return dc_ && bitmap_.Selected(); }

 private:
  void Reset() {
    bitmap_.Restore();
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
  }
  HDC dc_ = nullptr;
  TSelectedObject bitmap_;
};

// A window's DC, released at the end: its client area (TClientDC; the
// screen for no window) or the whole window with its frame (TWindowDC).
class TReleasedDC {
 public:
  ~TReleasedDC() { Reset(); }
  TReleasedDC(TReleasedDC&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  TReleasedDC& operator=(TReleasedDC&& other) noexcept {
    if (this != &other) {
      Reset();
      window_ = std::exchange(other.window_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  TReleasedDC(const TReleasedDC&) = delete;
  TReleasedDC& operator=(const TReleasedDC&) = delete;

  HDC Handle() const { return dc_; }

 protected:
  TReleasedDC(HWND window, HDC dc) : window_(window), dc_(dc) {}

 private:
  void Reset() {
    if (dc_) ReleaseDC(window_, dc_);
    dc_ = nullptr;
  }
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

class TClientDC : public TReleasedDC {
 public:
  explicit TClientDC(HWND window = nullptr) : TReleasedDC(window, GetDC(window)) {}
};

class TWindowDC : public TReleasedDC {
 public:
  explicit TWindowDC(HWND window) : TReleasedDC(window, GetWindowDC(window)) {}
};

// BeginPaint for WM_PAINT, EndPaint at the end.
class TPaintDC {
 public:
  explicit TPaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~TPaintDC() {
    if (window_) EndPaint(window_, &paint_);
  }
  TPaintDC(TPaintDC&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), paint_(other.paint_), dc_(std::exchange(other.dc_, nullptr)) {}
  TPaintDC& operator=(TPaintDC&&) = delete;
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;

  HDC Handle() const { return dc_; }
  const PAINTSTRUCT& Info() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace ui
