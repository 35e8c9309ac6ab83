// The window frame: caption strip, side and bottom borders, caption buttons,
// the title text background and the MDI child controls.
#include "skingen/geometry.h"
#include "skingen/glyphs.h"
#include "skingen/paint.h"
#include "skingen/skin_art.h"

namespace skingen {

namespace {

using namespace geometry;
using skin::kKeyColor;

// Colours of one window state. Edge is the outermost line, inner the line on the inner side of the
// border, highlight the row under the top edge.
struct TFrameColors {
  TColor top, bottom, edge, inner, highlight;
};

TFrameColors FrameColors(const TPalette& p, bool active) {
  // Index 0 of every frame strip is the active state and index 1 the inactive one.
  const TColor top = active ? p.captionTop : p.inactiveTop;
  const TColor bottom = active ? p.captionBottom : p.inactiveBottom;
  // Inactive windows soften the edge by blending it 55% towards the inactive bottom colour.
  const TColor edge = active ? p.frameEdge : Blend(p.frameEdge, p.inactiveBottom, 0.55);
  return {top, bottom, edge, Darker(bottom, 0.18), Lighter(top, 0.35)};
}

// The caption at (x, y) of a frame `width` wide: a gradient with rounded top
// corners, an outer edge line, a highlight under the top edge and an inner
// line along the bottom.
TColor CaptionPixel(const TFrameColors& c, int width, int x, int y) {
  // The shape runs kCornerRadius + 1 rows below the caption, 38 against the 30 drawn rows. Only
  // the top corners are rounded within the drawn rows, and the sides stay straight down to the
  // last row.
  const TBox shape{0, 0, width, kCaptionHeight + kCornerRadius + 1};
  if (!InsideRounded(shape, kCornerRadius, x, y)) return kKeyColor;
  // The pixel below is not tested, so the caption's last row gets no edge line and runs straight
  // into the side borders.
  const bool edge = !InsideRounded(shape, kCornerRadius, x - 1, y) ||
                    !InsideRounded(shape, kCornerRadius, x + 1, y) ||
                    !InsideRounded(shape, kCornerRadius, x, y - 1);
  if (edge) return c.edge;
  // Only the row directly under the edge row has its pixel two up outside the shape, so the
  // highlight is one pixel thick and bends round the corners.
  if (!InsideRounded(shape, kCornerRadius, x, y - 2)) return c.highlight;
  // Columns kSideWidth - 1 to width - kSideWidth, that is 3 to 116 for width 120, line up with the
  // inner column drawn by SidePixel on both sides.
  if (y == kCaptionHeight - 1 && x >= kSideWidth - 1 && x <= width - kSideWidth) return c.inner;
  // Row 0 is pure top and row 29 pure bottom.
  return Blend(c.top, c.bottom, static_cast<double>(y) / (kCaptionHeight - 1));
}

TPixelBuffer Caption(const TPalette& p) {
  // The active frame takes rows 0..29 and the inactive frame rows 30..59.
  TPixelBuffer pic(kCaptionWidth, 2 * kCaptionHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const TFrameColors c = FrameColors(p, frame == 0);
    for (int y = 0; y < kCaptionHeight; ++y) {
      for (int x = 0; x < kCaptionWidth; ++x) pic.SetPixel(x, frame * kCaptionHeight + y, CaptionPixel(c, kCaptionWidth, x, y));
    }
  }
  return pic;
}

// Column x (0 outermost) of a side border at row y of a side `height` tall.
TColor SidePixel(const TFrameColors& c, int x, int y, int height) {
  // Within the caption rows a side strip copies the caption's outer columns. The caption is
  // left-right symmetric, so the mirrored column index used for the right side gives its right
  // edge.
  if (y < kCaptionHeight) return CaptionPixel(c, kCaptionWidth, x, y);
  if (x == 0 || y == height - 1) return c.edge;
  // The inner column runs down to row height - kBottomHeight, row 56 of 60, which is the row where
  // Bottom draws its inner line.
  if (x == kSideWidth - 1 && y < height - kBottomHeight + 1) return c.inner;
  if (y == height - kBottomHeight && x >= kSideWidth - 1) return c.inner;
  return c.bottom;
}

TPixelBuffer Side(const TPalette& p, bool right) {
  // Active and inactive strips sit side by side, each kSideWidth columns wide.
  TPixelBuffer pic(2 * kSideWidth, kSideHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const TFrameColors c = FrameColors(p, frame == 0);
    for (int y = 0; y < kSideHeight; ++y) {
      for (int x = 0; x < kSideWidth; ++x) {
        // Mirroring puts column 0, the outer edge, at the strip's right for the right border.
        const int column = right ? kSideWidth - 1 - x : x;
        pic.SetPixel(frame * kSideWidth + x, y, SidePixel(c, column, y, kSideHeight));
      }
    }
  }
  return pic;
}

TPixelBuffer Bottom(const TPalette& p) {
  TPixelBuffer pic(kBottomWidth, 2 * kBottomHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const TFrameColors c = FrameColors(p, frame == 0);
    const int y0 = frame * kBottomHeight;
    // Each 4-row frame is an inner line, two fill rows and an edge line, matching the last rows of
    // the side strips.
    HLine(pic, 0, kBottomWidth, y0, c.inner);
    FillBox(pic, {0, y0 + 1, kBottomWidth, y0 + kBottomHeight - 1}, c.bottom);
    HLine(pic, 0, kBottomWidth, y0 + kBottomHeight - 1, c.edge);
  }
  return pic;
}

bool LightCaption(const TPalette& p) {
  // Weighted brightness 3R + 6G + B of the caption midpoint tops out at 2550. A grey of 160 in
  // every channel gives exactly 1600, which counts as dark.
  const TColor mid = Blend(p.captionTop, p.captionBottom, 0.5);
  return skin::RedOf(mid) * 3 + skin::GreenOf(mid) * 6 + skin::BlueOf(mid) > 1600;
}

TPixelBuffer CaptionButton(const TPalette& p, glyphs::TRows glyph, bool close) {
  constexpr int w = kCaptionButtonWidth;
  constexpr int h = kCaptionButtonHeight;
  // The key-colour background means the normal frame 0, which draws no box, shows only the glyph.
  TPixelBuffer pic(w * kCaptionButtonFrames, h, kKeyColor);
  const TColor mid = Blend(p.captionTop, p.captionBottom, 0.35);
  for (int frame = 0; frame < kCaptionButtonFrames; ++frame) {
    const TBox cell{frame * w, 0, frame * w + w, h};
    // The rounded box is inset one pixel inside its 27 by 20 cell.
    const TBox box = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    TColor ink = p.captionText;
    if (frame == 1) {  // pressed
      const TColor fill = close ? Darker(p.closeHot, 0.2) : Darker(mid, 0.22);
      RoundedBox(pic, box, 4, Darker(fill, 0.25), {Darker(fill, 0.08), fill});
      if (close) ink = 0xFFFFFF;
    } else if (frame == 2) {  // hot
      // A light caption gets a stronger lightening so the hot box still stands out from it.
      const TColor fill = close ? p.closeHot : (LightCaption(p) ? Lighter(mid, 0.45) : Lighter(mid, 0.22));
      const TColor shine = Lighter(fill, 0.3);
      RoundedBox(pic, box, 4, Darker(fill, 0.2), {Lighter(fill, 0.12), fill}, &shine);
      if (close) ink = 0xFFFFFF;
    } else if (frame == 3) {  // inactive window
      ink = p.inactiveText;
    }
    // The glyph is centred in the whole cell, not the inset box. The 8 by 8 close glyph starts at
    // (9, 6) within its cell.
    GlyphCentered(pic, cell, glyph, ink);
  }
  return pic;
}

TPixelBuffer TitleBack(const TPalette& p) {
  // Two frames are stacked, and each box leaves one key-colour row above and below. The corner
  // radius equals kTitleBackEnd, the width of the end slices.
  TPixelBuffer pic(kTitleBackWidth, 2 * kTitleBackHeight, kKeyColor);
  for (int frame = 0; frame < 2; ++frame) {
    const TColor top = frame == 0 ? p.captionTop : p.inactiveTop;
    const TColor bottom = frame == 0 ? p.captionBottom : p.inactiveBottom;
    const TColor mid = Blend(top, bottom, 0.4);
    // LightCaption looks at the active caption colours, so both frames choose lighten or darken
    // alike.
    const TColor fill = LightCaption(p) ? Lighter(mid, 0.3) : Darker(mid, 0.22);
    const TBox box{0, frame * kTitleBackHeight + 1, kTitleBackWidth, (frame + 1) * kTitleBackHeight - 1};
    RoundedBox(pic, box, kTitleBackEnd, Blend(fill, mid, 0.5), {fill, fill});
  }
  return pic;
}

TPixelBuffer MdiControls(const TPalette& p) {
  constexpr int w = kMdiCellWidth;
  constexpr int h = kMdiCellHeight;
  // Twelve cells in one row, four per button and button-major. Cell index is button * 4 + state,
  // so the restore button's state 2 is cell 6, columns 96 to 111.
  TPixelBuffer pic(12 * w, h, kKeyColor);
  // The order within the strip is minimize, restore, close.
  const glyphs::TRows rows[3] = {glyphs::kSmallMinimize, glyphs::kSmallRestore, glyphs::kSmallClose};
  for (int button = 0; button < 3; ++button) {
    for (int state = 0; state < 4; ++state) {
      const TBox cell{(button * 4 + state) * w, 0, (button * 4 + state + 1) * w, h};
      TColor ink = p.windowText;
      if (state == 1) {
        // State 0 draws only the glyph on key colour, state 1 a shadow box, state 2 an accent box
        // and state 3 the glyph in the shadow colour.
        RoundedBox(pic, cell, 3, p.shadow, {p.shadow, Lighter(p.shadow, 0.3)});
      } else if (state == 2) {
        const TColor fill = Lighter(p.accent, 0.55);
        RoundedBox(pic, cell, 3, p.accent, {Lighter(fill, 0.3), fill});
      } else if (state == 3) {
        ink = p.shadow;
      }
      GlyphCentered(pic, cell, rows[button], ink);
    }
  }
  return pic;
}

}  // namespace

// Appends the frame pictures under the file names they are written with.
void DrawFramePictures(const TPalette& p, std::vector<TSkinPicture>& out) {
  out.push_back({"top.bmp", Caption(p)});
  out.push_back({"left.bmp", Side(p, false)});
  out.push_back({"right.bmp", Side(p, true)});
  out.push_back({"bottom.bmp", Bottom(p)});
  out.push_back({"titleback.bmp", TitleBack(p)});
  out.push_back({"btnclose.bmp", CaptionButton(p, glyphs::kClose, true)});
  out.push_back({"btnmax.bmp", CaptionButton(p, glyphs::kMaximize, false)});
  out.push_back({"btnrestore.bmp", CaptionButton(p, glyphs::kRestore, false)});
  out.push_back({"btnmin.bmp", CaptionButton(p, glyphs::kMinimize, false)});
  out.push_back({"mdicontrols.bmp", MdiControls(p)});
}

}  // namespace skingen
