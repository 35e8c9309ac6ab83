// A test skin with scroll-bar pictures: the arrow-button strip, the tracks
// and the thumbs, each frame one flat colour of its own, so that a pixel
// read off a skinned bar tells which frame of which picture is drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "skin/engine/skinned_form_fixture.h"

namespace skin_test {

inline skin::TColor ScrollFrameColour(int strip, int frame) {
  return skin::MakeColor((40 + strip * 50 + frame * 7) % 256, (20 + frame * 10) % 256,
                         (240 - strip * 30 - frame * 3) % 256);
}

inline skin::TPixelBuffer ScrollStrip(int strip, int frames, int w, int h) {
  return FlatFrames(frames, w, h, [strip](int frame) { return ScrollFrameColour(strip, frame); });
}

// The parts are as wide as the system's scroll bars.
inline std::vector<std::uint8_t> ScrollSkin() {
  const int a = GetSystemMetrics(SM_CXHSCROLL);
  const std::string ini = GreyFrameIni("Scrolls") +
                          "[Scrollbar]\r\nImage=scrollbar.bmp\r\n"
                          "[VertScroll]\r\nImage=vtrack.bmp\r\n[HorzScroll]\r\nImage=htrack.bmp\r\n"
                          "[VertScrollThumb]\r\nImage=vthumb.bmp\r\n[HorzScrollThumb]\r\nImage=hthumb.bmp\r\n";
  std::vector<skin_fixture::TPicture> pictures = GreyFramePictures();
  pictures.push_back({"scrollbar.bmp", ScrollStrip(0, 23, a, a)});
  pictures.push_back({"vtrack.bmp", ScrollStrip(1, 4, a, 20)});
  pictures.push_back({"htrack.bmp", ScrollStrip(2, 4, 20, a)});
  pictures.push_back({"vthumb.bmp", ScrollStrip(3, 3, a, 20)});
  pictures.push_back({"hthumb.bmp", ScrollStrip(4, 3, 20, a)});
  return skin_fixture::SkinFile(ini, pictures);
}

}  // namespace skin_test
