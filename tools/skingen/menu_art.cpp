// Menu bar, menu items and the pop-up menu background.
#include "skingen/geometry.h"
#include "skingen/paint.h"
#include "skingen/skin_art.h"

namespace skingen {

namespace {

using namespace geometry;
using skin::kKeyColor;

TPixelBuffer MenuBar(const TPalette& p) {
  // Two frames side by side: frame 0 gets a vertical gradient, frame 1 a flat face. Both end in a
  // darker bottom line.
  TPixelBuffer pic(2 * kMenuBarWidth, kMenuBarHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const TBox cell{frame * kMenuBarWidth, 0, (frame + 1) * kMenuBarWidth, kMenuBarHeight};
    if (frame == 0) {
      VerticalGradient(pic, cell, p.faceLight, p.face);
    } else {
      FillBox(pic, cell, p.face);
    }
    HLine(pic, cell.left, cell.right, kMenuBarHeight - 1, Blend(p.face, p.shadow, 0.6));
  }
  return pic;
}

TPixelBuffer MenuItem(const TPalette& p) {
  constexpr int w = kMenuItemWidth;
  TPixelBuffer pic(5 * w, kMenuItemHeight, kKeyColor);
  for (int frame = 0; frame < 5; ++frame) {
    // Skipped frames keep the key colour.
    if (frame == 0 || frame == 2) continue;  // normal and disabled: the background shows
    const TBox box{frame * w + 1, 1, (frame + 1) * w - 1, kMenuItemHeight - 1};
    // Frame 1 is 10% darker than frames 3 and 4.
    const TColor fill = frame == 1 ? Darker(p.hilight, 0.1) : p.hilight;
    const TColor shine = Lighter(fill, 0.25);
    RoundedBox(pic, box, 3, Darker(fill, 0.18), {Lighter(fill, 0.12), fill}, &shine);
  }
  return pic;
}

TPixelBuffer MenuBackground(const TPalette& p) {
  TPixelBuffer pic(kMenuBackgroundSize, kMenuBackgroundSize, p.faceLight);
  const TBox all{0, 0, kMenuBackgroundSize, kMenuBackgroundSize};
  OutlineBox(pic, all, Blend(p.shadow, p.darkShadow, 0.3));
  // Insetting by 3 leaves a two-pixel band of the faceLight background between the outline and the
  // lighter centre.
  FillBox(pic, all.Inset(3), Blend(p.faceLight, 0xFFFFFF, 0.5));
  return pic;
}

}  // namespace

void DrawMenuPictures(const TPalette& p, std::vector<TSkinPicture>& out) {
  out.push_back({"menubar.bmp", MenuBar(p)});
  out.push_back({"menuitem.bmp", MenuItem(p)});
  out.push_back({"menubg.bmp", MenuBackground(p)});
}

}  // namespace skingen
