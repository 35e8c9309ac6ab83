/*
 * Wraps a 24-bit masked image list that is created with the component and destroyed with it.
 * Bitmaps are added through a 24-bit copy and icons are added directly, while Draw greys an image
 * out when it is disabled.
 */
#include "ui/graphics/image_list.h"

#include "ui/exception.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/icon.h"

namespace ui {

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {
  handle_ = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4);
  if (!handle_) throw Exception(L"Out of system resources");
}

TImageList::~TImageList() {
  if (handle_) ImageList_Destroy(handle_);
}

int TImageList::Count() const { return ImageList_GetImageCount(handle_); }

int TImageList::AddMasked(const TBitmap& strip, TColor mask) {
  // An empty bitmap adds nothing and returns -1, the same value ImageList_AddMasked gives on
  // failure.
  if (strip.Empty()) return -1;
  // ImageList_AddMasked may alter the bitmap it is given; hand it a copy.
  TBitmap copy;
  copy.Assign(strip);
  copy.SetPixelFormat(TPixelFormat::pf24bit);
  return ImageList_AddMasked(handle_, copy.Handle(), ColorToRGB(mask));
}

int TImageList::AddIcon(const TIcon& icon) {
  if (icon.Empty()) return -1;
  return ImageList_AddIcon(handle_, icon.Handle());
}

void TImageList::Clear() { ImageList_RemoveAll(handle_); }

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
  // An index outside the list draws nothing and never reaches the image list.
  if (index < 0 || index >= Count()) return;
  if (enabled) {
    ImageList_Draw(handle_, index, dc, x, y, ILD_TRANSPARENT);
  } else {
    IMAGELISTDRAWPARAMS p{};
    p.cbSize = sizeof(p);
    p.himl = handle_;
    p.i = index;
    p.hdcDst = dc;
    p.x = x;
    p.y = y;
    p.fStyle = ILD_TRANSPARENT;
    // Disabled images are drawn with ILS_SATURATE, which shows them desaturated.
    p.fState = ILS_SATURATE;
    ImageList_DrawIndirect(&p);
  }
}

}  // namespace ui
