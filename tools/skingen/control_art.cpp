// Push buttons, check and radio marks, tabs, combo pieces, group boxes,
// tool buttons, status-bar edges and header items.
#include "skingen/geometry.h"
#include "skingen/glyphs.h"
#include "skingen/paint.h"
#include "skingen/skin_art.h"

namespace skingen {

namespace {

using namespace geometry;
using skin::kKeyColor;

// Frames sit side by side in one strip, each the full height: with w = 60, frame 2 covers x 120 to
// 180.
TBox Cell(int frame, int w, int h) { return {frame * w, 0, (frame + 1) * w, h}; }

// A strip of five kButtonWidth frames, each a rounded box of radius 3 in its own cell; pixels
// outside the rounded corners keep kKeyColor.
TPixelBuffer Buttons(const TPalette& p) {
  constexpr int w = kButtonWidth;
  constexpr int h = kButtonHeight;
  TPixelBuffer pic(5 * w, h, kKeyColor);
  // This shine goes to the normal and focused frames and the hot frame has a brighter one; pressed
  // and disabled get none.
  const TColor shine = Lighter(p.buttonTop, 0.6);
  // 1 normal, 2 pressed, 3 disabled, 4 hot, 5 focused.
  RoundedBox(pic, Cell(0, w, h), 3, p.buttonBorder, {p.buttonTop, p.buttonBottom}, &shine);
  // Pressed: a darker border, and a fill whose gradient starts from a darkened bottom colour.
  RoundedBox(pic, Cell(1, w, h), 3, Darker(p.buttonBorder, 0.18),
             {Darker(p.buttonBottom, 0.1), Blend(p.buttonTop, p.buttonBottom, 0.4)});
  // Disabled: a flat face fill with a border blended between shadow and face.
  RoundedBox(pic, Cell(2, w, h), 3, Blend(p.shadow, p.face, 0.45), {p.face, p.face});
  const TColor hotBottom = Blend(p.buttonBottom, p.accent, 0.18);
  const TColor hotShine = Lighter(p.buttonTop, 0.8);
  RoundedBox(pic, Cell(3, w, h), 3, Blend(p.accent, p.buttonBorder, 0.3),
             {Lighter(p.buttonTop, 0.5), hotBottom}, &hotShine);
  // The focused frame is drawn twice: an accent-dark outer box, then a box inset by 1 with radius
  // 2, so its border forms a two-pixel ring.
  RoundedBox(pic, Cell(4, w, h), 3, p.accentDark, {p.buttonTop, p.buttonBottom});
  RoundedBox(pic, Cell(4, w, h).Inset(1), 2, Blend(p.accent, p.buttonTop, 0.45),
             {p.buttonTop, p.buttonBottom}, &shine);
  return pic;
}

// Colours for one state of a check or radio mark: the outline, the two ends of the fill gradient
// and the ink of the tick or dot.
struct TMarkState {
  TColor border, fillTop, fillBottom, ink;
};

// normal, hot, pressed, disabled
TMarkState MarkState(const TPalette& p, int state) {
  const TColor border = Blend(p.shadow, p.darkShadow, 0.35);
  // State 0 is normal, 1 hot, 2 pressed and 3 disabled; any other value gets the normal colours.
  switch (state) {
    case 1:
      return {p.accent, 0xFFFFFF, Lighter(p.accent, 0.8), p.accentDark};
    case 2:
      return {p.accentDark, Lighter(p.accent, 0.6), Lighter(p.accent, 0.75), p.accentDark};
    case 3:
      return {Blend(p.shadow, p.face, 0.3), p.face, p.face, p.shadow};
    default:
      return {border, 0xFFFFFF, Blend(p.faceLight, p.face, 0.6), p.accentDark};
  }
}

// The loop writes 12 cells, at index kind * 4 + state, so checked-and-hot is cell 5 and
// kCheckFrames must be at least 12.
TPixelBuffer CheckMarks(const TPalette& p) {
  constexpr int s = kMarkSize;
  TPixelBuffer pic(kCheckFrames * s, s, kKeyColor);
  // Rows of four states: unchecked, checked, indeterminate.
  for (int kind = 0; kind < 3; ++kind) {
    for (int state = 0; state < 4; ++state) {
      const TBox cell = Cell(kind * 4 + state, s, s);
      const TMarkState m = MarkState(p, state);
      RoundedBox(pic, cell, 2, m.border, {m.fillTop, m.fillBottom});
      if (kind == 1) GlyphCentered(pic, cell.Inset(1), glyphs::kCheck, m.ink);
      // Indeterminate: a filled square inset by 4 pixels, in ink blended a quarter of the way
      // towards the fill.
      if (kind == 2) FillBox(pic, cell.Inset(4), Blend(m.ink, m.fillBottom, 0.25));
    }
  }
  return pic;
}

TPixelBuffer RadioMarks(const TPalette& p) {
  constexpr int s = kMarkSize;
  TPixelBuffer pic(kRadioFrames * s, s, kKeyColor);
  // 1 unchecked, 2 checked, 3 unchecked disabled, 4 checked disabled.
  for (int frame = 0; frame < kRadioFrames; ++frame) {
    // Frames 0 and 1 use the normal colours and 2 and 3 the disabled ones; odd frames also get the
    // dot.
    const TMarkState m = MarkState(p, frame >= 2 ? 3 : 0);
    const TBox cell = Cell(frame, s, s);
    Disc(pic, cell.left, cell.top, s, m.border, m.fillTop, m.fillBottom);
    if (frame % 2 == 1) {
      const TColor under = Blend(m.fillTop, m.fillBottom, 0.5);
      // The dot is centred in floating point, so with s = 13 it sits at left + 6.5. Its radius is
      // 2.6 and its edge is blended against the middle colour of the fill.
      SmoothDot(pic, cell.left + s / 2.0, s / 2.0, 2.6, m.ink, under);
    }
  }
  return pic;
}

TPixelBuffer Tabs(const TPalette& p) {
  constexpr int w = kTabWidth;
  constexpr int h = kTabHeight;
  TPixelBuffer pic(5 * w, h, kKeyColor);
  const TColor border = Blend(p.shadow, p.darkShadow, 0.2);
  for (int frame = 0; frame < 5; ++frame) {
    const TBox cell = Cell(frame, w, h);
    // Rounded at the top only: the shape runs on below the picture.
    const TBox shape{cell.left, cell.top + (frame == 1 || frame == 4 ? 0 : 2), cell.right, cell.bottom + 6};
    TColor top = Blend(p.face, p.shadow, 0.12);
    TColor bottom = Blend(p.face, p.shadow, 0.28);
    if (frame == 1 || frame == 4) {
      top = p.faceLight;
      bottom = p.face;
    } else if (frame == 2) {
      top = Lighter(p.face, 0.5);
      bottom = Blend(p.face, p.accent, 0.12);
    } else if (frame == 3) {
      top = bottom = p.face;
    }
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) {
        if (!InsideRounded(shape, 4, x, y)) continue;
        // A pixel is edge when its left, right or upper neighbour lies outside the shape; nothing
        // tests below, so the sides run straight to the bottom row.
        const bool edge = !InsideRounded(shape, 4, x - 1, y) || !InsideRounded(shape, 4, x + 1, y) ||
                          !InsideRounded(shape, 4, x, y - 1);
        // The gradient fraction counts from the shape's top: row 0 for the current tabs, row 2 for
        // the others, over h - 1 rows.
        pic.SetPixel(x, y, edge ? border : Blend(top, bottom, static_cast<double>(y - shape.top) / (h - 1)));
      }
    }
    if (frame == 1 || frame == 4) {
      // The current tab: an accent line on top, open towards the page.
      HLine(pic, cell.left + 3, cell.right - 3, 1, p.accent);
      HLine(pic, cell.left + 2, cell.right - 2, 2, Lighter(p.accent, 0.35));
    } else {
      // Tabs that are not current get a border along the bottom row, which closes them off from
      // the page.
      HLine(pic, cell.left, cell.right, h - 1, border);
    }
  }
  return pic;
}

// A face-coloured square with an outline and a light line on row 1; the same picture serves for
// both tabpane.bmp and tabsheet.bmp.
TPixelBuffer Pane(const TPalette& p) {
  TPixelBuffer pic(kPaneSize, kPaneSize, p.face);
  OutlineBox(pic, {0, 0, kPaneSize, kPaneSize}, Blend(p.shadow, p.darkShadow, 0.2));
  HLine(pic, 1, kPaneSize - 1, 1, p.faceLight);
  return pic;
}

// SunkEdge and ComboButton share these per-frame borders, so both pieces of a combo box have the
// same border in each frame. Frame 2 pairs with a face fill and any unlisted frame gets the
// default.
TColor FieldBorder(const TPalette& p, int frame) {
  switch (frame) {
    case 1:
      return p.accentDark;
    case 2:
      return Blend(p.shadow, p.face, 0.3);
    case 3:
      return p.accent;
    default:
      return Blend(p.shadow, p.darkShadow, 0.25);
  }
}

TPixelBuffer SunkEdge(const TPalette& p) {
  constexpr int w = kSunkWidth;
  constexpr int h = kComboHeight;
  // No fill colour is given because FillBox covers every cell before the outline is drawn.
  TPixelBuffer pic(4 * w, h);
  for (int frame = 0; frame < 4; ++frame) {
    const TBox cell = Cell(frame, w, h);
    FillBox(pic, cell, frame == 2 ? p.face : 0xFFFFFF);
    OutlineBox(pic, cell, FieldBorder(p, frame));
    if (frame != 2) HLine(pic, cell.left + 1, cell.right - 1, 1, Blend(0xFFFFFF, p.face, 0.6));
  }
  return pic;
}

TPixelBuffer ComboButton(const TPalette& p) {
  constexpr int w = kComboButtonWidth;
  constexpr int h = kComboHeight;
  TPixelBuffer pic(4 * w, h);
  for (int frame = 0; frame < 4; ++frame) {
    const TBox cell = Cell(frame, w, h);
    TColor top = p.buttonTop;
    TColor bottom = p.buttonBottom;
    if (frame == 1) {
      top = Darker(p.buttonBottom, 0.08);
      bottom = p.buttonTop;
    } else if (frame == 2) {
      top = bottom = p.face;
    } else if (frame == 3) {
      top = Lighter(p.buttonTop, 0.5);
      bottom = Blend(p.buttonBottom, p.accent, 0.2);
    }
    // The gradient fills the whole cell first, then the top, bottom and right borders are drawn
    // over it.
    VerticalGradient(pic, cell, top, bottom);
    const TColor border = FieldBorder(p, frame);
    HLine(pic, cell.left, cell.right, 0, border);
    HLine(pic, cell.left, cell.right, h - 1, border);
    VLine(pic, cell.right - 1, 0, h, border);
    // The left line runs from row 1 to h - 1 so it leaves the top and bottom borders intact, and
    // its colour is blended 35% towards the top fill.
    VLine(pic, cell.left, 1, h - 1, Blend(border, top, 0.35));
  }
  return pic;
}

TPixelBuffer ExtraImages(const TPalette& p) {
  constexpr int s = kExtraSize;
  TPixelBuffer pic(5 * s, s, kKeyColor);
  const TColor inks[4] = {p.windowText, p.accentDark, p.shadow, p.accentDark};
  // Four down-arrow frames, in window-text, accent-dark, shadow and accent-dark ink.
  for (int frame = 0; frame < 4; ++frame) GlyphCentered(pic, Cell(frame, s, s), glyphs::kDown, inks[frame]);
  // Frame 5: the size grip, dots with a light shadow.
  const TBox grip = Cell(4, s, s);
  // The grip is drawn twice: a light copy one pixel down and right, then the shadow copy over it,
  // so each dot gets a light edge.
  Glyph(pic, grip.left + 1, grip.top + 1, glyphs::kSizeGrip, p.faceLight);
  Glyph(pic, grip.left, grip.top, glyphs::kSizeGrip, p.shadow);
  return pic;
}

TPixelBuffer GroupBoxEdge(const TPalette& p) {
  constexpr int s = kGroupEdgeSize;
  TPixelBuffer pic(2 * s, s, kKeyColor);
  for (int frame = 0; frame < 2; ++frame) {
    // Two frames that differ only in how far the border leans towards face: 0.2 in the first, 0.5
    // in the second.
    const TColor border = frame == 0 ? Blend(p.shadow, p.face, 0.2) : Blend(p.shadow, p.face, 0.5);
    RoundedBox(pic, Cell(frame, s, s), 4, border, {p.face, p.face});
  }
  return pic;
}

TPixelBuffer GroupLabel(const TPalette& p) {
  TPixelBuffer pic(kGroupLabelWidth, kGroupLabelHeight, kKeyColor);
  RoundedBox(pic, {0, 0, kGroupLabelWidth, kGroupLabelHeight}, 6, Blend(p.shadow, p.face, 0.4),
             {p.faceLight, p.face});
  return pic;
}

TPixelBuffer ToolButtons(const TPalette& p) {
  constexpr int s = kToolButtonSize;
  TPixelBuffer pic(5 * s, s, kKeyColor);
  const TColor hot = Lighter(p.accent, 0.7);
  // Only frames 1, 3 and 4 get a rounded box; frames 0 and 2 stay all kKeyColor.
  RoundedBox(pic, Cell(1, s, s), 3, Darker(p.shadow, 0.1), {Darker(p.face, 0.12), Darker(p.face, 0.04)});
  RoundedBox(pic, Cell(3, s, s), 3, Blend(p.accent, p.shadow, 0.3), {Lighter(hot, 0.5), hot});
  RoundedBox(pic, Cell(4, s, s), 3, p.accent, {Lighter(hot, 0.6), Lighter(hot, 0.2)});
  return pic;
}

TPixelBuffer StatusEdges(const TPalette& p) {
  constexpr int s = kStatusEdgeSize;
  // Three cells wide, but only the first two get edges; the third keeps the face fill.
  TPixelBuffer pic(3 * s, s, p.face);
  for (int frame = 0; frame < 2; ++frame) {
    const TBox cell = Cell(frame, s, s);
    const TColor dark = Blend(p.shadow, p.face, 0.2);
    const TColor light = p.faceLight;
    // Frame 0 has its dark edge at the top and left, frame 1 at the bottom and right.
    const TColor topLeft = frame == 0 ? dark : light;
    const TColor bottomRight = frame == 0 ? light : dark;
    HLine(pic, cell.left, cell.right, 0, topLeft);
    VLine(pic, cell.left, 0, s, topLeft);
    // The bottom and right lines start one pixel in, so the top-left colour keeps the bottom-left
    // and top-right corner pixels.
    HLine(pic, cell.left + 1, cell.right, s - 1, bottomRight);
    VLine(pic, cell.right - 1, 1, s, bottomRight);
  }
  return pic;
}

TPixelBuffer Header(const TPalette& p) {
  constexpr int w = kHeaderWidth;
  constexpr int h = kHeaderHeight;
  TPixelBuffer pic(5 * w, h);
  for (int frame = 0; frame < 5; ++frame) {
    const TBox cell = Cell(frame, w, h);
    TColor top = p.faceLight;
    TColor bottom = p.face;
    // Frame 1 goes from white to a light accent and gets an accent line on row h - 2; frame 2 is a
    // slightly darkened face.
    if (frame == 1) {
      top = 0xFFFFFF;
      bottom = Lighter(p.accent, 0.8);
    } else if (frame == 2) {
      top = Darker(p.face, 0.06);
      bottom = p.face;
    }
    VerticalGradient(pic, cell, top, bottom);
    // A dark and a light column at the cell's right edge form the separator between header items,
    // starting 3 rows below the top.
    VLine(pic, cell.right - 2, 3, h - 3, Blend(p.shadow, p.face, 0.3));
    VLine(pic, cell.right - 1, 3, h - 3, p.faceLight);
    HLine(pic, cell.left, cell.right, h - 1, Blend(p.shadow, p.face, 0.2));
    if (frame == 1) HLine(pic, cell.left, cell.right, h - 2, p.accent);
  }
  return pic;
}

}  // namespace

// Appends the 14 control pictures, under their file names, to out without clearing it. The order
// is fixed, and the same Pane picture is appended twice.
void DrawControlPictures(const TPalette& p, std::vector<TSkinPicture>& out) {
  out.push_back({"buttons.bmp", Buttons(p)});
  out.push_back({"checkbox.bmp", CheckMarks(p)});
  out.push_back({"radio.bmp", RadioMarks(p)});
  out.push_back({"tabs.bmp", Tabs(p)});
  out.push_back({"tabpane.bmp", Pane(p)});
  out.push_back({"tabsheet.bmp", Pane(p)});
  out.push_back({"sunkedge.bmp", SunkEdge(p)});
  out.push_back({"combobutton.bmp", ComboButton(p)});
  out.push_back({"extra.bmp", ExtraImages(p)});
  out.push_back({"groupboxedge.bmp", GroupBoxEdge(p)});
  out.push_back({"groupbox.bmp", GroupLabel(p)});
  out.push_back({"toolbars.bmp", ToolButtons(p)});
  out.push_back({"statusbar.bmp", StatusEdges(p)});
  out.push_back({"header.bmp", Header(p)});
}

}  // namespace skingen
