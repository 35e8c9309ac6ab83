/*
 * Computes where a button draws its glyph and its caption inside its client area. The four layouts
 * are reduced to one main axis: width for left and right, height for top and bottom. The automatic
 * margin and spacing are resolved along that axis. The positions are then mirrored for right and
 * bottom, and both items are centred on the cross axis.
 */
#include "ui/controls/button_layout.h"

namespace ui {

TButtonLayoutResult CalcButtonLayout(const TButtonLayoutInput& in) {
  const bool horizontal = in.Layout == TButtonLayout::blGlyphLeft || in.Layout == TButtonLayout::blGlyphRight;
  // Work along the main axis as if the glyph were on the left or top, then
  // mirror for right and bottom.
  const int client = horizontal ? in.ClientWidth : in.ClientHeight;
  const int glyph = horizontal ? in.GlyphWidth : in.GlyphHeight;
  const int text = horizontal ? in.TextWidth : in.TextHeight;
  int margin = in.Margin;
  int spacing = in.Spacing;
  // With no glyph or no caption there is no gap to keep, so even a Spacing of -1 becomes 0 and
  // only the margin can stay automatic below.
  if (glyph == 0 || text == 0) spacing = 0;

  if (margin == -1) {
    if (spacing == -1) {
      const int room = client - glyph - text;
      // Example: client 100, glyph 16, text 40 leave a room of 44, so margin and spacing are both
      // 14, the glyph starts at 14 and the text at 44.
      margin = spacing = room / 3;
    } else {
      margin = (client - (glyph + spacing + text)) / 2;
    }
  } else if (spacing == -1) {
    spacing = (client - margin - glyph - text) / 2;
  }

  int glyphAt = margin;
  int textAt = margin + glyph + spacing;
  if (in.Layout == TButtonLayout::blGlyphRight || in.Layout == TButtonLayout::blGlyphBottom) {
    // Mirrored: in the same example the glyph sits at 100 - 14 - 16 = 70 and the text at 70 - 14 -
    // 40 = 16.
    glyphAt = client - margin - glyph;
    textAt = glyphAt - spacing - text;
  }

  TButtonLayoutResult out;
  if (horizontal) {
    out.GlyphPos = {glyphAt, (in.ClientHeight - in.GlyphHeight) / 2};
    const int top = (in.ClientHeight - in.TextHeight) / 2;
    out.TextBounds = {textAt, top, textAt + in.TextWidth, top + in.TextHeight};
  } else {
    out.GlyphPos = {(in.ClientWidth - in.GlyphWidth) / 2, glyphAt};
    const int left = (in.ClientWidth - in.TextWidth) / 2;
    out.TextBounds = {left, textAt, left + in.TextWidth, textAt + in.TextHeight};
  }
  return out;
}

}  // namespace ui
