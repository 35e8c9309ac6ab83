/*
 * Draws the program's built-in pictures into pixel buffers. Groove paints a bevelled trough of any
 * size for the horizontal and vertical track pictures. Glyph stamps a picture, given as rows of
 * text where '#' is a black pixel, into one 16-pixel cell of the menu glyph strip.
 * MenuGlyphPicture starts from a white strip four cells wide and stamps one picture into each
 * cell, so every pixel not marked '#' stays white.
 */
#include "skin/engine/elements/resource_art.h"

#include <string_view>

namespace skin {

namespace {

constexpr TColor kShadow = 0x808080;
constexpr TColor kDark = 0x404040;
constexpr TColor kLight = 0xFFFFFF;
constexpr TColor kGroove = 0xE0E0E0;

// A sunken groove: shadowed top and left, lit bottom and right.
TPixelBuffer Groove(int width, int height) {
  TPixelBuffer p(width, height, kGroove);
  p.FillRect(0, 0, width, 1, kShadow);
  p.FillRect(0, 0, 1, height, kShadow);
  p.FillRect(1, 1, width - 1, 2, kDark);
  p.FillRect(1, 1, 2, height - 1, kDark);
  p.FillRect(0, height - 1, width, height, kLight);
  p.FillRect(width - 1, 0, width, height, kLight);
  return p;
}

using TRows = std::initializer_list<std::string_view>;

// Centres the rows in the cell, taking the width from the first row and the height from the row
// count. For cell 1, nine columns by eight rows give x0 = 16 + (16 - 9) / 2 = 19 and y0 = (16 - 8)
// / 2 = 4.
void Glyph(TPixelBuffer& p, int cell, TRows rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.begin()->size());
  const int x0 = cell * kMenuGlyphSize + (kMenuGlyphSize - w) / 2;
  const int y0 = (kMenuGlyphSize - h) / 2;
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[static_cast<std::size_t>(x)] == '#') p.SetPixel(x0 + x, y0 + y, 0x000000);
    ++y;
  }
}

}  // namespace

TPixelBuffer TrackPicture() { return Groove(16, 8); }
TPixelBuffer TrackVertPicture() { return Groove(8, 16); }

TPixelBuffer MenuGlyphPicture() {
  TPixelBuffer p(kMenuGlyphSize * kMenuGlyphCount, kMenuGlyphSize, kLight);
  Glyph(p, 0, {"..######", "..######", "..#....#", "######.#", "######.#", "#....###", "#....#..",
               "#....#..", "######.."});
  Glyph(p, 1, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#",
               "#.......#", "#########"});
  Glyph(p, 2, {"........", "........", "........", "........", "........", "........",
               "########", "########"});
  Glyph(p, 3, {"##....##", "###..###", ".######.", "..####..", "..####..", ".######.",
               "###..###", "##....##"});
  return p;
}

}  // namespace skin
