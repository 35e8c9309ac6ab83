// The four skins share one geometry and differ only in their palette.
#pragma once

#include <string>
#include <vector>

#include "skin/image/color.h"

namespace skingen {

using skin::TColor;

struct TPalette {
  std::string fileName;   // "skin0.skn" ...
  std::string skinName;   // GBK bytes: the ini is an 8-bit file
  TColor captionTop, captionBottom, captionText;
  TColor inactiveTop, inactiveBottom, inactiveText;
  TColor frameEdge;       // outermost line of the window frame
  TColor face, faceLight, shadow, darkShadow;
  TColor accent, accentDark;
  TColor hilight, hilightText;
  TColor windowText;
  TColor buttonTop, buttonBottom, buttonBorder;
  TColor closeHot;        // the close button under the mouse
};

const std::vector<TPalette>& SkinPalettes();

}  // namespace skingen
