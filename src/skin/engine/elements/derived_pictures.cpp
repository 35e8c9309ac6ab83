// Pictures composed at each load: the combo-box cells and arrow, the tool-bar
// gradient, and the title sample colour they are tinted from.
#include <algorithm>

#include "skin/draw/raster.h"
#include "skin/engine/elements/skin_ini_steps.h"
#include "skin/image/gradient.h"
#include "skin/image/img_util.h"

namespace skin::ini_steps {

namespace {

// One cell of the combo strip is 50×21; BuildComboArrow's offsets (19 from the cell's right, 2
// down, 17 square) rely on this layout.
constexpr int kCellWidth = 50;
constexpr int kCellHeight = 21;
constexpr int kArrowSize = 17;

TMargins MarginsOf(const TElementData& e) { return {e.Left, e.Top, e.Right, e.Bottom}; }

// DrawSkinElement over pixels: frame `index` laid into the rectangle as a
// nine-grid, keyed when the element is transparent.
void DrawElement(TPixelBuffer& target, const TRect& r, const TElementData& e, int index) {
  // An empty rectangle or picture draws nothing, so the target keeps what it had, the key colour
  // for a fresh cell.
  if (r.Width() <= 0 || r.Height() <= 0 || e.Bitmap.Empty()) return;
  const TPixelBuffer piece = BuildElementPixels(r.Width(), r.Height(), e.Bitmap, MarginsOf(e),
                                                false, e.Tile == 1, e.Frame, index);
  if (e.Trans == 1)
    DrawKeyed(target, r.left, r.top, piece);
  else
    DrawOpaque(target, r.left, r.top, piece);
}

// One frame at its own size centred on the rectangle.
void DrawCentred(TPixelBuffer& target, const TRect& r, const TElementData& e, int index) {
  if (e.Bitmap.Empty()) return;
  // Frame `index` out of e.Frame frames, drawn unscaled; a zero-size frame draws nothing.
  const TFrame f = FrameOf(e.Bitmap.Width(), e.Bitmap.Height(), e.Frame, index);
  if (f.width <= 0 || f.height <= 0) return;
  const TPixelBuffer piece = CopyPixels(e.Bitmap, f.x, f.y, f.width, f.height);
  const TPoint at = CenteredOrigin(r, f.width, f.height);
  if (e.Trans == 1)
    DrawKeyed(target, at.x, at.y, piece);
  else
    DrawOpaque(target, at.x, at.y, piece);
}

}  // namespace

// Does nothing unless both SunkEdge and ComboButton exist. Otherwise it draws edge, button and
// optional extra image into one 50×21 cell per frame, joins the cells into a strip, and hands the
// strip to both elements: the button keeps it as is, the sunk edge gets it mirrored.
void BuildComboFrames(const TContext& c) {
  std::optional<TElementData>& sunk = c.model.Slot(TElementSlot::SunkEdge);
  std::optional<TElementData>& button = c.model.Slot(TElementSlot::ComboButton);
  if (!sunk || !button) return;
  const TElementData* extra = c.model.Find(TElementSlot::ExtraImages);
  // Button width is the scroll-bar width, never below zero, plus 2: a width of 17 gives b = 19, so
  // the button covers x 31 to 50 of each cell.
  const int b = std::max(c.env.verticalScrollWidth, 0) + 2;
  const int frames = std::max(sunk->Frame, 1);
  TPixelBuffer strip(kCellWidth * frames, kCellHeight, kKeyColor);
  for (int i = 1; i <= frames; ++i) {
    TPixelBuffer cell(kCellWidth, kCellHeight, kKeyColor);
    DrawElement(cell, {0, 0, kCellWidth, kCellHeight}, *sunk, i);
    const TRect buttonRect{kCellWidth - b, 0, kCellWidth, kCellHeight};
    DrawElement(cell, buttonRect, *button, i);
    if (extra) DrawCentred(cell, buttonRect, *extra, i);
    // Clears the inside back to the key colour, keeping a thin border and the button area: with b
    // = 19 the fill spans x 2 to 30.
    cell.FillRect(2, 2, 49 - b, 18, kKeyColor);
    DrawOpaque(strip, kCellWidth * (i - 1), 0, cell);
  }
  // Style 2 marks the button as carrying the built strip; BuildComboArrow tests it. The right
  // margin b + 2 covers the button area of each cell.
  button->Style = 2;
  button->Top = sunk->Top;
  button->Bottom = sunk->Bottom;
  button->Left = 2;
  button->Right = b + 2;
  button->Bitmap = strip;
  // The sunk edge gets the mirrored strip, so its margins swap sides too: the wide b + 2 margin is
  // now on the left.
  MirrorBitmap(strip);
  sunk->Bitmap = std::move(strip);
  sunk->Left = b + 2;
  sunk->Right = 2;
}

// BuildComboFrames must run first. With its strip the arrow is cut from it; with a button but no
// sunk edge the button picture is used; otherwise the arrow stays an empty one-frame element.
void BuildComboArrow(const TContext& c) {
  // Made afresh at each load, so nothing of an earlier skin stays in it.
  std::optional<TElementData>& arrow = c.model.Slot(TElementSlot::ComboxArrow);
  arrow.emplace();
  arrow->Name = "ComboxArrow";
  arrow->Frame = 1;
  const TElementData* sunk = c.model.Find(TElementSlot::SunkEdge);
  const TElementData* button = c.model.Find(TElementSlot::ComboButton);
  if (sunk && button && button->Style == 2) {
    const int frames = std::max(sunk->Frame, 1);
    // Each cell is one strip width divided by frames, 50 here; frame 1 copies x 31 to 47, y 2 to
    // 18.
    const int fw = button->Bitmap.Width() / frames;
    TPixelBuffer picture(kArrowSize * frames, kArrowSize);
    for (int i = 1; i <= frames; ++i)
      DrawOpaque(picture, kArrowSize * (i - 1), 0,
                 CopyPixels(button->Bitmap, i * fw - 19, 2, kArrowSize, kArrowSize));
    arrow->Bitmap = std::move(picture);
    arrow->Frame = frames;
  } else if (!sunk && button) {
    arrow->Bitmap = button->Bitmap;
    // The button picture's key colour is replaced using the skin's ButtonFace.
    ReplaceKeyColor(arrow->Bitmap, c.model.Colours.ButtonFace, c.env.systemColour);
    arrow->Frame = std::max(button->Frame, 1);
  }
}

// TitleSampleColour must be set first. The 10×40 gradient runs from a light mix of ButtonFace and
// white at the top to a darker mix of grey and the title colour at the bottom.
void BuildToolbarElement(const TContext& c) {
  const TSystemColorLookup lookup = c.env.systemColour;
  const TColor t = c.model.TitleSampleColour;
  TColor bottom = MixColor(0x808080, t, 150, lookup);
  const TColor top = MixColor(c.model.Colours.ButtonFace, 0xFFFFFF, 150, lookup);
  const int metric = ColorMetric(ResolveColor(t, lookup));
  // A bright title sample (metric over 110) mixes toward white instead, with less weight as
  // brightness rises: metric 120 gives 105*25/140 + 50 = 68, metric 225 gives 50.
  if (metric > 110) bottom = MixColor(t, 0xFFFFFF, (225 - metric) * 25 / 140 + 50, lookup);
  constexpr int kWidth = 10, kHeight = 40;
  const std::vector<TColor> ramp = MakeGradient(kHeight, ResolveColor(top, lookup),
                                                ResolveColor(bottom, lookup));
  TPixelBuffer picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    picture.FillRect(0, y, kWidth, y + 1, ramp[static_cast<std::size_t>(y)]);
  std::optional<TElementData>& toolbar = c.model.Slot(TElementSlot::Toolbar);
  toolbar.emplace();
  toolbar->Name = "Toolbar";
  toolbar->Bitmap = std::move(picture);
  toolbar->Frame = 1;
}

// Samples one third across and one third down the first frame of the Top border: a 300×60 picture
// with Frame 2 has frameHeight 30, giving point (100, 10). Without a picture, or with the point
// outside it, ButtonFace is used.
TColor TitleSampleColour(const TContext& c) {
  const TElementData& top = c.model.Top;
  if (top.Bitmap.Empty()) return c.model.Colours.ButtonFace;
  const int frameHeight = top.Bitmap.Height() / std::max(top.Frame, 1);
  const int x = top.Bitmap.Width() / 3;
  const int y = frameHeight / 3;
  return top.Bitmap.Contains(x, y) ? top.Bitmap.Pixel(x, y) : c.model.Colours.ButtonFace;
}

}  // namespace skin::ini_steps
