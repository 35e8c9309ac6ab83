// Scroll bars, up-down buttons, progress bars and track bars.
#include "skingen/geometry.h"
#include "skingen/glyphs.h"
#include "skingen/paint.h"
#include "skingen/skin_art.h"

namespace skingen {

namespace {

using namespace geometry;
using skin::kKeyColor;

// Frames sit side by side from 0: frame n covers columns n * w to (n + 1) * w, e.g. frame 2 of
// width 16 spans 32 to 48.
TBox Cell(int frame, int w, int h) { return {frame * w, 0, (frame + 1) * w, h}; }

// The ini's Scrollbar colour uses the same blend; keep the two in step.
TColor TrackColor(const TPalette& p) { return Blend(p.face, p.shadow, 0.12); }

// normal, pressed, disabled, hot
struct TKnob {
  TColor border, top, bottom, ink;
};
// State 0 and any value not listed fall to the normal look; 1 is pressed, 2 disabled, 3 hot. Each
// look gives a border, top and bottom gradient colours and a glyph ink.
TKnob Knob(const TPalette& p, int state) {
  switch (state) {
    case 1:
      return {Darker(p.buttonBorder, 0.15), Darker(p.buttonBottom, 0.1), p.buttonBottom, p.accentDark};
    case 2:
      return {Blend(p.shadow, p.face, 0.4), p.face, p.face, Blend(p.shadow, p.face, 0.2)};
    case 3:
      return {Blend(p.accent, p.buttonBorder, 0.4), Lighter(p.buttonTop, 0.6),
              Blend(p.buttonBottom, p.accent, 0.2), p.accentDark};
    default:
      return {Blend(p.buttonBorder, p.face, 0.25), p.buttonTop, p.buttonBottom, p.windowText};
  }
}

// The strip holds 16 arrow cells (cell = arrow * 4 + state, so the down arrow's hot cell is 3 * 4
// + 3 = 15), six grip cells from 16 and a face cell at 22; cells not drawn stay key colour.
TPixelBuffer ScrollParts(const TPalette& p) {
  constexpr int s = kArrowSize;
  TPixelBuffer pic(kScrollFrames * s, s, kKeyColor);
  const glyphs::TRows arrows[4] = {glyphs::kLeft, glyphs::kRight, glyphs::kUp, glyphs::kDown};
  for (int arrow = 0; arrow < 4; ++arrow) {
    for (int state = 0; state < 4; ++state) {
      // The one-pixel inset leaves a key-coloured ring around each arrow knob.
      const TBox cell = Cell(arrow * 4 + state, s, s).Inset(1);
      const TKnob k = Knob(p, state);
      // The gradient flag is false for the left and right arrows and true for up and down.
      RoundedBox(pic, cell, 3, k.border, {k.top, k.bottom, arrow < 2 ? false : true});
      GlyphCentered(pic, cell, arrows[arrow], k.ink);
    }
  }
  // Grips: 17-19 horizontal thumb, 20-22 vertical thumb (normal, pressed, hot).
  const TColor grips[3] = {Blend(p.shadow, p.darkShadow, 0.2), p.accentDark, p.accent};
  // Grip i goes to cell 16 + i (horizontal) and 19 + i (vertical) on key background, coloured
  // normal, pressed, hot.
  for (int i = 0; i < 3; ++i) {
    GlyphCentered(pic, Cell(16 + i, s, s), glyphs::kGripHorizontal, grips[i]);
    GlyphCentered(pic, Cell(19 + i, s, s), glyphs::kGripVertical, grips[i]);
  }
  FillBox(pic, Cell(22, s, s), p.face);
  return pic;
}

// Four frames: 0 and 1 in track colour, 2 in plain face, 3 tinted 8 percent toward the accent.
// Each frame gets a darker line on its top or left edge and a lighter one on its bottom or right
// edge.
TPixelBuffer Track(const TPalette& p, bool vertical) {
  const int w = vertical ? kArrowSize : kTrackLength;
  const int h = vertical ? kTrackLength : kArrowSize;
  TPixelBuffer pic(4 * w, h, TrackColor(p));
  for (int frame = 0; frame < 4; ++frame) {
    const TBox cell = Cell(frame, w, h);
    const TColor fill = frame == 2 ? p.face : (frame == 3 ? Blend(TrackColor(p), p.accent, 0.08) : TrackColor(p));
    FillBox(pic, cell, fill);
    const TColor line = Blend(fill, p.shadow, 0.35);
    if (vertical) {
      VLine(pic, cell.left, 0, h, line);
      VLine(pic, cell.right - 1, 0, h, Lighter(fill, 0.4));
    } else {
      HLine(pic, cell.left, cell.right, 0, line);
      HLine(pic, cell.left, cell.right, h - 1, Lighter(fill, 0.4));
    }
  }
  return pic;
}

// Three frames (normal, pressed, hot), each inset one pixel; the background is track colour, not
// key colour, so the corners outside the rounded box show the track.
TPixelBuffer Thumb(const TPalette& p, bool vertical) {
  const int w = vertical ? kArrowSize : kThumbLength;
  const int h = vertical ? kThumbLength : kArrowSize;
  TPixelBuffer pic(3 * w, h, TrackColor(p));
  const int states[3] = {0, 1, 3};  // normal, pressed, hot
  for (int frame = 0; frame < 3; ++frame) {
    const TKnob k = Knob(p, states[frame]);
    RoundedBox(pic, Cell(frame, w, h).Inset(1), 4, k.border, {k.top, k.bottom, vertical});
  }
  return pic;
}

// Eight halves: four states of the first half (up or left), then the second.
TPixelBuffer UpDownHalves(const TPalette& p, bool horizontal) {
  // Width and height swap for the horizontal pair. Frame f uses knob state f % 4, so frames 0-3
  // and 4-7 repeat the same four looks for the two halves.
  const int w = horizontal ? kUpDownButtonHeight : kUpDownButtonWidth;
  const int h = horizontal ? kUpDownButtonWidth : kUpDownButtonHeight;
  TPixelBuffer pic(8 * w, h, kKeyColor);
  for (int frame = 0; frame < 8; ++frame) {
    const TKnob k = Knob(p, frame % 4);
    RoundedBox(pic, Cell(frame, w, h), 2, k.border, {k.top, k.bottom, horizontal});
  }
  return pic;
}

// Frames 0-3 carry the first glyph (up or left) and 4-7 the second, inked in the same state order
// as the halves.
TPixelBuffer UpDownGlyphs(const TPalette& p, bool horizontal) {
  constexpr int s = kUpDownGlyphSize;
  TPixelBuffer pic(8 * s, s, kKeyColor);
  for (int frame = 0; frame < 8; ++frame) {
    const bool first = frame < 4;
    const glyphs::TRows rows = horizontal ? (first ? glyphs::TRows(glyphs::kSmallLeft) : glyphs::TRows(glyphs::kSmallRight))
                                          : (first ? glyphs::TRows(glyphs::kSmallUp) : glyphs::TRows(glyphs::kSmallDown));
    GlyphCentered(pic, Cell(frame, s, s), rows, Knob(p, frame % 4).ink);
  }
  return pic;
}

// Frame 0 is the empty bar, frame 1 the filled accent bar with a shine colour.
TPixelBuffer Progress(const TPalette& p) {
  constexpr int w = kProgressWidth;
  constexpr int h = kProgressHeight;
  TPixelBuffer pic(2 * w, h, p.face);
  RoundedBox(pic, Cell(0, w, h), 3, Blend(p.shadow, p.face, 0.2), {Darker(p.face, 0.07), p.faceLight});
  const TColor shine = Lighter(p.accent, 0.55);
  RoundedBox(pic, Cell(1, w, h), 3, p.accentDark, {Lighter(p.accent, 0.3), Darker(p.accent, 0.05)}, &shine);
  return pic;
}

// The gradient stops two columns short of the right edge, which keep the face colour.
TPixelBuffer ProgressChunk(const TPalette& p) {
  TPixelBuffer pic(kChunkWidth, kChunkHeight, p.face);
  VerticalGradient(pic, {0, 0, kChunkWidth - 2, kChunkHeight}, Lighter(p.accent, 0.35), p.accent);
  return pic;
}

// Slider thumbs: 5 frames (normal, pressed, disabled, hot, focused); the
// track bar draws frame 2.
TPixelBuffer SliderThumb(const TPalette& p, int w, int h, bool horizontalGradient) {
  // Frame k takes knob state states[k]: the second and fourth frames get the hot look and the
  // fifth the pressed look.
  TPixelBuffer pic(5 * w, h, kKeyColor);
  const int states[5] = {0, 3, 2, 3, 1};
  for (int frame = 0; frame < 5; ++frame) {
    const TKnob k = Knob(p, states[frame]);
    const TColor shine = Lighter(k.top, 0.5);
    RoundedBox(pic, Cell(frame, w, h), 3, k.border, {k.top, k.bottom, horizontalGradient}, &shine);
  }
  return pic;
}

// One frame; vertical swaps length and thickness and is also passed as the box's gradient flag.
TPixelBuffer Groove(const TPalette& p, bool vertical) {
  const int w = vertical ? kTrackGrooveThickness : kTrackGrooveLength;
  const int h = vertical ? kTrackGrooveLength : kTrackGrooveThickness;
  TPixelBuffer pic(w, h, p.face);
  RoundedBox(pic, {0, 0, w, h}, 2, Blend(p.shadow, p.darkShadow, 0.2), {Darker(p.face, 0.12), p.faceLight, vertical});
  return pic;
}

}  // namespace

// Push order becomes the entry order in the skin file. The vert, left and right thumbs are
// kSliderLong wide and kSliderShort tall with the flag false; horz, up and down are the reverse
// with the flag true.
void DrawScrollPictures(const TPalette& p, std::vector<TSkinPicture>& out) {
  using geometry::kSliderLong;
  using geometry::kSliderShort;
  out.push_back({"scrollbar.bmp", ScrollParts(p)});
  out.push_back({"hscroll.bmp", Track(p, false)});
  out.push_back({"vscroll.bmp", Track(p, true)});
  out.push_back({"hthumb.bmp", Thumb(p, false)});
  out.push_back({"vthumb.bmp", Thumb(p, true)});
  out.push_back({"updownh.bmp", UpDownHalves(p, true)});
  out.push_back({"updownh_glyph.bmp", UpDownGlyphs(p, true)});
  out.push_back({"updownv.bmp", UpDownHalves(p, false)});
  out.push_back({"updownv_glyph.bmp", UpDownGlyphs(p, false)});
  out.push_back({"progress.bmp", Progress(p)});
  out.push_back({"progresschunk.bmp", ProgressChunk(p)});
  out.push_back({"thumbhorz.bmp", SliderThumb(p, kSliderShort, kSliderLong, true)});
  out.push_back({"thumbvert.bmp", SliderThumb(p, kSliderLong, kSliderShort, false)});
  out.push_back({"thumbleft.bmp", SliderThumb(p, kSliderLong, kSliderShort, false)});
  out.push_back({"thumbright.bmp", SliderThumb(p, kSliderLong, kSliderShort, false)});
  out.push_back({"thumbup.bmp", SliderThumb(p, kSliderShort, kSliderLong, true)});
  out.push_back({"thumbdown.bmp", SliderThumb(p, kSliderShort, kSliderLong, true)});
  out.push_back({"track.bmp", Groove(p, false)});
  out.push_back({"trackvert.bmp", Groove(p, true)});
}

// Frame, menu, control, then scroll pictures; the preview finds pictures by name, so this order
// matters only for the file.
std::vector<TSkinPicture> DrawSkinPictures(const TPalette& palette) {
  std::vector<TSkinPicture> out;
  DrawFramePictures(palette, out);
  DrawMenuPictures(palette, out);
  DrawControlPictures(palette, out);
  DrawScrollPictures(palette, out);
  return out;
}

}  // namespace skingen
