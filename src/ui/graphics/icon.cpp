/*
 * Owns one HICON, destroying the one it holds whenever another replaces it and when the object is
 * destroyed. The icon's size is read from the bitmaps that GetIconInfo returns.
 */
#include "ui/graphics/icon.h"

#include "ui/exception.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {

TIcon::~TIcon() { SetHandle(nullptr); }

void TIcon::SetHandle(HICON icon) {
  // Setting the handle that is already held keeps it alive.
  if (handle_ && handle_ != icon) DestroyIcon(handle_);
  handle_ = icon;
}

void TIcon::LoadFromFile(const std::wstring& path, int size) {
  HANDLE h = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size,
                        LR_LOADFROMFILE | (size == 0 ? LR_DEFAULTSIZE : 0));
  if (!h) throw Exception(L"Cannot load icon \"" + path + L"\"");
  SetHandle(static_cast<HICON>(h));
}

int TIcon::Width() const {
  ICONINFO info{};
  if (!handle_ || !GetIconInfo(handle_, &info)) return 0;
  // GetIconInfo hands back new bitmaps, and owning them here deletes both when the method returns.
  const TOwnedBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  return bm.bmWidth;
}

int TIcon::Height() const {
  ICONINFO info{};
  if (!handle_ || !GetIconInfo(handle_, &info)) return 0;
  const TOwnedBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  // Without a colour bitmap, the mask holds the AND and XOR masks stacked, so it is twice the
  // icon's height.
  return info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
}

}  // namespace ui
