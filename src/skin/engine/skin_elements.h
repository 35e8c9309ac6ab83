// The skin elements as the painting code uses them: each element's values
// with its pictures as GDI bitmaps. The skin data component owns them; a
// painter reads an element through the component each time it paints, as a
// new skin replaces the optional elements (and their bitmaps) in place.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/draw/frame_geometry.h"
#include "skin/engine/elements/element_data.h"
#include "skin/gdi/gdi_handles.h"

namespace skin {

class TDataSkinObject {
 public:
  explicit TDataSkinObject(std::string name) : Name(std::move(name)) {}
  virtual ~TDataSkinObject() = default;
  TDataSkinObject(const TDataSkinObject&) = delete;
  TDataSkinObject& operator=(const TDataSkinObject&) = delete;

  // Takes the values and pictures of `data`; the old bitmaps are deleted.
  virtual void Assign(const TElementData& data);
  // Appends every bitmap this element holds.
  virtual void CollectBitmaps(std::vector<HBITMAP>& out) const;

  TMargins Margins() const { return {Left, Top, Right, Bottom}; }
  bool HasPicture() const { return Bitmap != nullptr; }

  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  TOwnedBitmap Bitmap;  // a strip of Frame equal frames side by side
  std::int32_t Trans = 0;
  std::int32_t Tile = 0;
  std::string Name;
  std::int32_t Frame = 1;
  std::int32_t Style = 0;
  std::int32_t NormalColour = -1, MouseOverColour = -1, PressedColour = -1;
  TColor NormalColour2 = 0, MouseOverColour2 = 0, PressedColour2 = 0;
};

class TDataSkinBorder : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void Assign(const TElementData& data) override;
  void CollectBitmaps(std::vector<HBITMAP>& out) const override;
  TOwnedBitmap Bitmap2;
};

class TDataSkinTitle : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void Assign(const TElementData& data) override;
  std::int32_t TextAlignment = 0, Textbackground = 0, FontHeight = 0, TXTBackleft = 0,
               TXTBackRight = 0;
  TColor ActiveTextColour = kNoTitleColour, InactiveTextColour = kNoTitleColour;
};

class TDataSkinButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void Assign(const TElementData& data) override;
  void CollectBitmaps(std::vector<HBITMAP>& out) const override;
  TOwnedBitmap CheckBitmap, RadioBitmap;
  std::int32_t RadioButtonFrame = 0, CheckButtonFrame = 0;
  bool NormalColour2Given = false, MouseOverColour2Given = false, PressedColour2Given = false;
};

class TDataSkinSysButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void Assign(const TElementData& data) override;
  TCaptionAction Action = TCaptionAction::Close;
  TCaptionAlign Align = TCaptionAlign::FromLeft;
  std::int32_t Xcoord = 0, Ycoord = 0, CombineOp = -1;
  TCaptionVisibility Visibility = TCaptionVisibility::Always,
                     Visibility1 = TCaptionVisibility::Always;
};

class TDataSkinBoxLabel : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void Assign(const TElementData& data) override;
  std::int32_t BackgroundLeftShift = 0, BackgroundRightShift = 0, BackgroundAlignment = 0;
};

// A new element of the given kind holding `data`.
std::unique_ptr<TDataSkinObject> MakeSkinElement(TElementKind kind, const TElementData& data);

// A border part's picture at the rectangle's size: frame `frameIndex` of its
// strip laid out as a nine-grid (frames side by side for the left and right
// parts, stacked for the top and bottom ones), the middle tiled unless the
// part's stretch flag (its Tile value) is 1.
TOwnedBitmap BuildBorderPartBitmap(const RECT& rect, const TDataSkinBorder& part, bool stacked,
                                   int frameIndex);

}  // namespace skin
