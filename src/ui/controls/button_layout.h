// Where a button puts its glyph and its caption. Pure geometry, shared by the
// glyph buttons and the speed buttons, so that both place them the same way.
#pragma once

namespace ui {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct TLayoutPoint {
  int X = 0, Y = 0;
  bool operator==(const TLayoutPoint&) const = default;
};

struct TLayoutRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TLayoutRect&) const = default;
};

struct TButtonLayoutInput {
  int ClientWidth = 0, ClientHeight = 0;
  int GlyphWidth = 0, GlyphHeight = 0;  // 0: no glyph
  int TextWidth = 0, TextHeight = 0;    // 0: no caption
  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  // -1: centre the glyph and caption together.
  int Margin = -1;
  // -1: spread the free room evenly.
  int Spacing = 4;
};

struct TButtonLayoutResult {
  TLayoutPoint GlyphPos;
  TLayoutRect TextBounds;
};

// Margin is the distance from the edge the glyph faces to the glyph; Spacing
// the distance between glyph and caption. With Margin -1 the pair is centred;
// with Spacing -1 as well, margin and spacing share the free room equally.
TButtonLayoutResult CalcButtonLayout(const TButtonLayoutInput& in);

}  // namespace ui
