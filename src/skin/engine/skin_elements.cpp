/*
 * Builds the painter-side skin elements from the reader's element data. MakeSkinElement picks the
 * class for a kind and calls the virtual Assign. Each subclass's Assign first runs the base
 * Assign, which copies the shared values and turns the main picture into a GDI bitmap, and then
 * copies its own fields. CollectBitmaps follows the same chain: a border adds its second picture,
 * and a button adds its check and radio pictures after the base one.
 */
#include "skin/engine/skin_elements.h"

#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"

namespace skin {

namespace {

// An empty pixel buffer gives a null bitmap, so an element whose data has no picture holds none.
TOwnedBitmap ToBitmap(const TPixelBuffer& pixels) { return BitmapFromPixels(pixels); }

// Null bitmaps are skipped, so the list names only pictures the element really holds.
void Collect(const TOwnedBitmap& b, std::vector<HBITMAP>& out) {
  if (b) out.push_back(b.get());
}

}  // namespace

void TDataSkinObject::Assign(const TElementData& d) {
  Name = d.Name;
  Left = d.Left;
  Top = d.Top;
  Right = d.Right;
  Bottom = d.Bottom;
  // Assigning a new owned bitmap gives up the one held before, so reassigning an element replaces
  // its picture.
  Bitmap = ToBitmap(d.Bitmap);
  Trans = d.Trans;
  Tile = d.Tile;
  Frame = d.Frame;
  Style = d.Style;
  NormalColour = d.NormalColour;
  MouseOverColour = d.MouseOverColour;
  PressedColour = d.PressedColour;
  NormalColour2 = d.NormalColour2;
  MouseOverColour2 = d.MouseOverColour2;
  PressedColour2 = d.PressedColour2;
}

void TDataSkinObject::CollectBitmaps(std::vector<HBITMAP>& out) const { Collect(Bitmap, out); }

void TDataSkinBorder::Assign(const TElementData& d) {
  TDataSkinObject::Assign(d);
  // Borders carry a second picture; it is converted the same way and may be null on its own.
  Bitmap2 = ToBitmap(d.Bitmap2);
}

void TDataSkinBorder::CollectBitmaps(std::vector<HBITMAP>& out) const {
  TDataSkinObject::CollectBitmaps(out);
  Collect(Bitmap2, out);
}

void TDataSkinTitle::Assign(const TElementData& d) {
  TDataSkinObject::Assign(d);
  TextAlignment = d.TextAlignment;
  Textbackground = d.Textbackground;
  FontHeight = d.FontHeight;
  TXTBackleft = d.TXTBackleft;
  TXTBackRight = d.TXTBackRight;
  ActiveTextColour = d.ActiveTextColour;
  InactiveTextColour = d.InactiveTextColour;
}

void TDataSkinButton::Assign(const TElementData& d) {
  TDataSkinObject::Assign(d);
  CheckBitmap = ToBitmap(d.CheckBitmap);
  RadioBitmap = ToBitmap(d.RadioBitmap);
  RadioButtonFrame = d.RadioButtonFrame;
  CheckButtonFrame = d.CheckButtonFrame;
  NormalColour2Given = d.NormalColour2Given;
  MouseOverColour2Given = d.MouseOverColour2Given;
  // These flags record whether the skin gave each second colour, which a zero colour value alone
  // cannot tell.
  PressedColour2Given = d.PressedColour2Given;
}

void TDataSkinButton::CollectBitmaps(std::vector<HBITMAP>& out) const {
  TDataSkinObject::CollectBitmaps(out);
  Collect(CheckBitmap, out);
  Collect(RadioBitmap, out);
}

void TDataSkinSysButton::Assign(const TElementData& d) {
  TDataSkinObject::Assign(d);
  Action = d.Action;
  Align = d.Align;
  Xcoord = d.Xcoord;
  Ycoord = d.Ycoord;
  CombineOp = d.CombineOp;
  Visibility = d.Visibility;
  Visibility1 = d.Visibility1;
}

void TDataSkinBoxLabel::Assign(const TElementData& d) {
  TDataSkinObject::Assign(d);
  BackgroundLeftShift = d.BackgroundLeftShift;
  BackgroundRightShift = d.BackgroundRightShift;
  BackgroundAlignment = d.BackgroundAlignment;
}

std::unique_ptr<TDataSkinObject> MakeSkinElement(TElementKind kind, const TElementData& data) {
  std::unique_ptr<TDataSkinObject> e;
  switch (kind) {
    // The element is made with the name only; Assign below copies the name again together with
    // every other value.
    case TElementKind::Object: e = std::make_unique<TDataSkinObject>(data.Name); break;
    case TElementKind::Border: e = std::make_unique<TDataSkinBorder>(data.Name); break;
    case TElementKind::Title: e = std::make_unique<TDataSkinTitle>(data.Name); break;
    case TElementKind::Button: e = std::make_unique<TDataSkinButton>(data.Name); break;
    case TElementKind::SysButton: e = std::make_unique<TDataSkinSysButton>(data.Name); break;
    case TElementKind::BoxLabel: e = std::make_unique<TDataSkinBoxLabel>(data.Name); break;
  }
  // A virtual call, so the subclass's Assign runs and takes its kind-specific fields and extra
  // pictures.
  e->Assign(data);
  return e;
}

TOwnedBitmap BuildBorderPartBitmap(const RECT& rect, const TDataSkinBorder& part, bool stacked,
                                   int frameIndex) {
  // A Tile of 1 stretches the middle; any other value, 0 included, tiles it. Frame gives the
  // number of equal frames in the strip, and frameIndex picks one of them.
  return BuildElementBitmap(rect, part.Bitmap.get(), part.Margins(), stacked, part.Tile != 1,
                            part.Frame, frameIndex);
}

}  // namespace skin
