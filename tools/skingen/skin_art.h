// The pictures of one skin, drawn from its palette. Every picture is a strip
// of equal frames; 0xFF00FF marks what shows the background.
#pragma once

#include <string>
#include <vector>

#include "skin/image/pixel_buffer.h"
#include "skingen/palette.h"

namespace skingen {

struct TSkinPicture {
  std::string name;  // entry name in the container, as the ini names it
  skin::TPixelBuffer pixels;
};

std::vector<TSkinPicture> DrawSkinPictures(const TPalette& palette);

// The groups of pictures, each in its own file.
void DrawFramePictures(const TPalette& palette, std::vector<TSkinPicture>& out);
void DrawMenuPictures(const TPalette& palette, std::vector<TSkinPicture>& out);
void DrawControlPictures(const TPalette& palette, std::vector<TSkinPicture>& out);
void DrawScrollPictures(const TPalette& palette, std::vector<TSkinPicture>& out);

}  // namespace skingen
