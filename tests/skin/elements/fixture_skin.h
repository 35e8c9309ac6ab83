// Small hand-made skins for the tests: an ini text and named pictures, packed
// as a skin file in memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skin/image/bmp_file.h"
#include "skin/image/pixel_buffer.h"
#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"

namespace skin_fixture {

struct TPicture {
  std::string name;
  skin::TPixelBuffer pixels;
};

// A picture whose every column has its own colour (red = x, green = 40 + y),
// so any misplaced copy shows.
inline skin::TPixelBuffer Numbered(int width, int height) {
  skin::TPixelBuffer p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.SetPixel(x, y, skin::MakeColor(x & 0xFF, (40 + y) & 0xFF, 7));
  return p;
}

inline std::vector<std::uint8_t> SkinFile(const std::string& ini, const std::vector<TPicture>& pictures,
                                          const std::string& iniName = "skin.ini") {
  std::vector<skin::TSkinEntry> entries;
  entries.push_back({iniName, std::vector<std::uint8_t>(ini.begin(), ini.end())});
  for (const TPicture& p : pictures) entries.push_back({p.name, skin::WriteBmp(p.pixels)});
  return skin::PackSkinFile(skin::BuildSkinContainer(entries));
}

// A small skin without [Headerbar] and without [Track]: border parts, title,
// buttons, a few colours and two caption buttons.
inline std::vector<std::uint8_t> SmallSkin() {
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Small\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopStretch=0\r\nTopTopHeight=5\r\nTopBotHeight=6\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTopHeight=20\r\nLeftBotHeight=4\r\n"
      "Right=side.bmp\r\nRightFrame=2\r\nBottom=bottom.bmp\r\nBottomFrame=2\r\n"
      "TextShift=9\r\nTextAlignment=1\r\nActiveTextR=1\r\nActiveTextG=2\r\nActiveTextB=3\r\n"
      "[Fonts]\r\nFontHeight=17\r\n"
      "[Colours]\r\nButtonFace=10,20,30\r\nButtonText=1,1,1\r\n"
      "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\n"
      "[BUTTON1]\r\nAction=0\r\nAlign=1\r\nXcoord=30\r\nButtonImage=close.bmp\r\nframe=3\r\n"
      "[BUTTON2]\r\nAction=2\r\nAlign=1\r\nXcoord=60\r\nButtonImage=min.bmp\r\nframe=3\r\n"
      "[Tab.Pane]\r\nImage=pane.bmp\r\nLeftWidth=7\r\nTopHeight=7\r\nRightWidth=3\r\nBottomHeight=9\r\n";
  return SkinFile(ini, {{"top.bmp", Numbered(60, 40)},
                        {"side.bmp", Numbered(8, 60)},
                        {"bottom.bmp", Numbered(40, 8)},
                        {"buttons.bmp", Numbered(100, 20)},
                        {"close.bmp", Numbered(48, 16)},
                        {"min.bmp", Numbered(48, 16)},
                        {"pane.bmp", Numbered(20, 20)}});
}

}  // namespace skin_fixture
