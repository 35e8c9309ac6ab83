// A list of equal-sized images (the common controls' image list) as a
// component, so that tree views, list views, tool bars and menus can share it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "ui/component_names.h"
#include "ui/types.h"

namespace ui {

class TBitmap;
class TIcon;

class TImageList : public TComponent {
  SMS_CLASS(TImageList, TComponent)
 public:
  explicit TImageList(TComponent* owner, int width = 16, int height = 16);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const;
  HIMAGELIST Handle() const { return handle_; }

  // Adds every frame of a strip of `Width`-wide images; pixels of `mask` are
  // transparent. Returns the index of the first image added.
  int AddMasked(const TBitmap& strip, TColor mask);
  int AddIcon(const TIcon& icon);
  void Clear();
  void Draw(HDC dc, int x, int y, int index, bool enabled = true) const;

 private:
  int width_;
  int height_;
  HIMAGELIST handle_ = nullptr;
};

}  // namespace ui
