/*
 * Renders a fixed mock-up of a skin onto one canvas: an inactive and an active window, sample
 * controls inside the active one, a status bar, a popup menu and a column of whole picture strips.
 * TPreview finds each picture by name in the generated list and pastes one frame of it as a
 * nine-grid element. Frame numbers passed here count from 1, as the single-frame calls with index
 * 1 show. Later draws land on top of earlier ones, so call order sets the stacking.
 */
#include "skingen/preview.h"

#include <stdexcept>
#include <string_view>

#include "skin/draw/raster.h"
#include "skingen/geometry.h"
#include "skingen/paint.h"

namespace skingen {

namespace {

using namespace geometry;
using skin::BuildElementPixels;
using skin::DrawKeyed;
using skin::TMargins;

// Keeps a reference to the picture list, so the list must outlive the preview; out_ is the canvas
// every helper draws into.
class TPreview {
 public:
  TPreview(const std::vector<TSkinPicture>& pictures, int w, int h)
      : pictures_(pictures), out_(w, h, skin::MakeColor(0x6E, 0x7A, 0x86)) {}

  // Linear search by name; with duplicate names the first entry wins, and a missing name throws
  // std::invalid_argument.
  const TPixelBuffer& Picture(std::string_view name) const {
    for (const TSkinPicture& pic : pictures_) {
      if (pic.name == name) return pic.pixels;
    }
    throw std::invalid_argument("no picture " + std::string(name));
  }

  // A nine-grid element at (x, y, w, h), keyed.
  void Element(std::string_view name, int x, int y, int w, int h, TMargins m, int count, int index,
               bool vertical = false, bool tile = false) {
    // BuildElementPixels sizes the chosen frame to w by h with margins m, and DrawKeyed copies it
    // to (x, y), letting key-coloured pixels show the canvas beneath.
    DrawKeyed(out_, x, y, BuildElementPixels(w, h, Picture(name), m, vertical, tile, count, index));
  }
  // One frame at its natural size, centred in the box, keyed.
  void Centered(std::string_view name, TBox box, int count, int index) {
    const TPixelBuffer& strip = Picture(name);
    // Frame width is strip width over frame count, so an eight-frame strip 8 * s wide gives s;
    // integer halving puts an odd leftover pixel on the right or bottom.
    const int fw = strip.Width() / count;
    Element(name, box.left + (box.Width() - fw) / 2, box.top + (box.Height() - strip.Height()) / 2, fw,
            strip.Height(), {}, count, index);
  }
  void Fill(TBox box, TColor c) { FillBox(out_, box, c); }
  TPixelBuffer& Out() { return out_; }

 private:
  const std::vector<TSkinPicture>& pictures_;
  TPixelBuffer out_;
};

// Stand-in for a line of text: a thin bar in the text colour.
void TextBar(TPreview& v, int x, int y, int w, TColor c) { v.Fill({x, y, x + w, y + 2}, c); }

// Frame is 1 for the active look and 2 for the inactive one, matching the two-frame border strips.
void Window(TPreview& v, const TPalette& p, int wx, int wy, int W, int H, bool active) {
  const int frame = active ? 1 : 2;
  v.Fill({wx + kSideWidth, wy + kCaptionHeight, wx + W - kSideWidth, wy + H - kBottomHeight}, p.face);
  // The sides run the full height; their top kCaptionHeight and bottom kBottomHeight rows are
  // fixed margins, so only the middle stretches.
  v.Element("left.bmp", wx, wy, kSideWidth, H, {0, kCaptionHeight, 0, kBottomHeight}, 2, frame);
  v.Element("right.bmp", wx + W - kSideWidth, wy, kSideWidth, H, {0, kCaptionHeight, 0, kBottomHeight}, 2,
            frame);
  v.Element("bottom.bmp", wx + kSideWidth, wy + H - kBottomHeight, W - 2 * kSideWidth, kBottomHeight, {}, 2,
            frame, true);
  // Drawn after the sides, so its non-key pixels cover their upper rows; kCaptionCorner columns at
  // each end stay unstretched.
  v.Element("top.bmp", wx, wy, W, kCaptionHeight, {kCaptionCorner, 0, kCaptionCorner, 0}, 2, frame, true);
  // Window icon and the title on its background pill.
  v.Fill({wx + 9, wy + 7, wx + 25, wy + 23}, p.accent);
  v.Fill({wx + 12, wy + 10, wx + 22, wy + 20}, Lighter(p.accent, 0.6));
  v.Element("titleback.bmp", wx + kTitleShift - 4, wy + 5, 110, kTitleBackHeight,
            {kTitleBackEnd, 0, kTitleBackEnd, 0}, 2, frame, true);
  TextBar(v, wx + kTitleShift + 6, wy + 14, 80, active ? p.captionText : p.inactiveText);
  // Caption buttons use 4-frame strips: frame 1 when active, frame 4 when inactive, except that
  // the active close button shows frame 3.
  const int buttonState = active ? 1 : 4;
  v.Element("btnclose.bmp", wx + W - kCloseButtonX, wy + kCaptionButtonTop, kCaptionButtonWidth,
            kCaptionButtonHeight, {}, 4, active ? 3 : buttonState);
  v.Element("btnmax.bmp", wx + W - kCloseButtonX - kCaptionButtonStep, wy + kCaptionButtonTop,
            kCaptionButtonWidth, kCaptionButtonHeight, {}, 4, buttonState);
  v.Element("btnmin.bmp", wx + W - kCloseButtonX - 2 * kCaptionButtonStep, wy + kCaptionButtonTop,
            kCaptionButtonWidth, kCaptionButtonHeight, {}, 4, buttonState);
  // Menu bar with one item open.
  const int my = wy + kCaptionHeight;
  v.Element("menubar.bmp", wx + kSideWidth, my, W - 2 * kSideWidth, kMenuBarHeight, {2, 0, 2, 0}, 2, frame,
            false, true);
  // Four menu titles 46 apart; in the active window the second is drawn open with menuitem.bmp
  // frame 4 and the highlight text colour.
  for (int i = 0; i < 4; ++i) {
    const int x = wx + kSideWidth + 8 + i * 46;
    if (active && i == 1) v.Element("menuitem.bmp", x - 4, my + 1, 44, kMenuBarHeight - 2, {4, 4, 4, 4}, 5, 4);
    TextBar(v, x + 4, my + 9, 28, active && i == 1 ? p.hilightText : p.windowText);
  }
}

void Controls(TPreview& v, const TPalette& p, int x0, int y0) {
  // Push buttons: normal, hot, pressed, focused, disabled.
  const int frames[5] = {1, 4, 2, 5, 3};
  for (int i = 0; i < 5; ++i) {
    const int x = x0 + i * 66;
    v.Element("buttons.bmp", x, y0, 60, 25, {kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin}, 5,
              frames[i]);
    TextBar(v, x + 18, y0 + 12, 24, i == 4 ? p.shadow : p.windowText);
  }
  // Check marks (unchecked, hot, checked, indeterminate, disabled checked) and radios.
  const int checks[5] = {1, 2, 5, 9, 8};
  // checks[i] are strip frames for the states listed above; indeterminate is frame 9 and disabled
  // checked frame 8.
  for (int i = 0; i < 5; ++i) {
    v.Element("checkbox.bmp", x0 + i * 40, y0 + 36, kMarkSize, kMarkSize, {}, kCheckFrames, checks[i]);
    TextBar(v, x0 + i * 40 + 17, y0 + 42, 16, p.windowText);
  }
  for (int i = 0; i < 4; ++i) {
    v.Element("radio.bmp", x0 + 200 + i * 32, y0 + 36, kMarkSize, kMarkSize, {}, kRadioFrames, i + 1);
  }
  // Tabs over their pane.
  const int ty = y0 + 60;
  v.Element("tabpane.bmp", x0, ty + kTabHeight - 1, 200, 78, {4, 5, 4, 4}, 1, 1);
  const int tabFrames[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    // Only the tab with frame 2 is current: it starts at ty and is kTabHeight + 1 tall, reaching
    // two rows into the pane, which starts at ty + kTabHeight - 1; the others start 2 lower, are
    // kTabHeight - 2 tall and overlap the pane by one row.
    const int current = tabFrames[i] == 2;
    v.Element("tabs.bmp", x0 + 2 + i * 62, ty + (current ? 0 : 2), 64, kTabHeight - (current ? 0 : 2) + current,
              {4, 4, 4, 2}, 5, tabFrames[i]);
    TextBar(v, x0 + 22 + i * 62, ty + 12, 24, p.windowText);
  }
  // Inside the pane: a combo box, a progress bar, a track bar and an up-down.
  const int cx = x0 + 10;
  const int cy = ty + kTabHeight + 8;
  v.Element("sunkedge.bmp", cx, cy, 130, kComboHeight, {2, 2, 2, 2}, 4, 1);
  v.Element("combobutton.bmp", cx + 130 - kComboButtonWidth - 1, cy, kComboButtonWidth, kComboHeight,
            {2, 2, 2, 2}, 4, 4);
  v.Centered("extra.bmp", {cx + 130 - kComboButtonWidth - 1, cy, cx + 129, cy + kComboHeight}, 5, 4);
  TextBar(v, cx + 6, cy + 10, 60, p.windowText);
  v.Element("sunkedge.bmp", cx + 136, cy, 30, kComboHeight, {2, 2, 2, 2}, 4, 1);
  // The halves are 11 tall and overlap by one row at cy + 10; frame 1 is the first half's normal
  // look and frame 8 the second half's hot look, since the strip holds four states of each half.
  v.Element("updownv.bmp", cx + 166, cy, 16, 11, {3, 3, 3, 3}, 8, 1);
  v.Element("updownv.bmp", cx + 166, cy + 10, 16, 11, {3, 3, 3, 3}, 8, 8);
  v.Centered("updownv_glyph.bmp", {cx + 166, cy, cx + 182, cy + 11}, 8, 1);
  v.Centered("updownv_glyph.bmp", {cx + 166, cy + 10, cx + 182, cy + 21}, 8, 8);
  const int py = cy + 28;
  // The empty bar spans 180 pixels and filled frame 2 covers its first 110, a bar about 61 percent
  // full.
  v.Element("progress.bmp", cx, py, 180, kProgressHeight, {4, 4, 4, 4}, 2, 1);
  v.Element("progress.bmp", cx, py, 110, kProgressHeight, {4, 4, 4, 4}, 2, 2);
  const int gy = py + 24;
  v.Element("track.bmp", cx, gy + 7, 180, kTrackGrooveThickness, {3, 3, 3, 3}, 1, 1);
  v.Element("thumbhorz.bmp", cx + 60, gy, kSliderShort, kSliderLong, {3, 3, 3, 3}, 5, 2);

  // A list with a header and a vertical scroll bar.
  const int lx = x0 + 214;
  const int ly = ty;
  const int lw = 130;
  const int lh = 100;
  v.Fill({lx, ly, lx + lw, ly + lh}, 0xFFFFFF);
  skingen::OutlineBox(v.Out(), {lx - 1, ly - 1, lx + lw + 1, ly + lh + 1}, p.shadow);
  v.Element("header.bmp", lx, ly, 56, kHeaderHeight, {3, 3, 3, 3}, 5, 1);
  v.Element("header.bmp", lx + 56, ly, lw - 56 - kArrowSize, kHeaderHeight, {3, 3, 3, 3}, 5, 2);
  for (int i = 0; i < 5; ++i) {
    if (i == 1) v.Fill({lx, ly + 24 + i * 15, lx + lw - kArrowSize, ly + 37 + i * 15}, p.hilight);
    TextBar(v, lx + 6, ly + 30 + i * 15, 70, i == 1 ? p.hilightText : p.windowText);
  }
  const int sx = lx + lw - kArrowSize;
  v.Element("vscroll.bmp", sx, ly, kArrowSize, lh, {1, 2, 1, 2}, 4, 1);
  // Cells are laid out as arrow * 4 + state from 0, so frame 9 is the up arrow's normal look,
  // frame 16 the down arrow's hot look and, below, frame 22 the hot vertical grip.
  v.Element("scrollbar.bmp", sx, ly, kArrowSize, kArrowSize, {}, kScrollFrames, 9);
  v.Element("scrollbar.bmp", sx, ly + lh - kArrowSize, kArrowSize, kArrowSize, {}, kScrollFrames, 16);
  // Frame 3 of the thumb is its hot look; the grip is centred in the 34-pixel thumb by (34 -
  // kArrowSize) / 2.
  v.Element("vthumb.bmp", sx, ly + 30, kArrowSize, 34, {5, 5, 5, 5}, 3, 3);
  v.Element("scrollbar.bmp", sx, ly + 30 + (34 - kArrowSize) / 2, kArrowSize, kArrowSize, {}, kScrollFrames, 22);
}

// The second panel runs from x + 155 to two pixels short of the right end; extra.bmp's last frame
// sits in the bottom-right corner.
void StatusBar(TPreview& v, const TPalette& p, int x, int y, int w) {
  v.Fill({x, y, x + w, y + 22}, p.face);
  v.Element("statusbar.bmp", x + 2, y + 3, 150, 18, {2, 2, 2, 2}, 3, 1);
  v.Element("statusbar.bmp", x + 155, y + 3, w - 157, 18, {2, 2, 2, 2}, 3, 1);
  TextBar(v, x + 8, y + 11, 60, p.windowText);
  v.Element("extra.bmp", x + w - kExtraSize, y + 22 - kExtraSize, kExtraSize, kExtraSize, {}, 5, 5);
}

void PopupMenu(TPreview& v, const TPalette& p, int x, int y) {
  v.Element("menubg.bmp", x, y, 120, 96, {3, 3, 3, 3}, 1, 1);
  for (int i = 0; i < 4; ++i) {
    const int iy = y + 4 + i * 22;
    if (i == 2) v.Element("menuitem.bmp", x + 3, iy, 114, 20, {4, 4, 4, 4}, 5, 4);
    TextBar(v, x + 26, iy + 10, 50, i == 2 ? p.hilightText : p.windowText);
  }
}

}  // namespace

// The inactive window is drawn first at x 360; the active one, spanning x 12 to 412, covers its
// left 52 columns.
TPixelBuffer RenderPreview(const TPalette& p, const std::vector<TSkinPicture>& pictures) {
  TPreview v(pictures, 860, 360);
  Window(v, p, 360, 12, 270, 120, false);
  const int W = 400;
  const int H = 330;
  Window(v, p, 12, 16, W, H, true);
  Controls(v, p, 12 + kSideWidth + 10, 16 + kCaptionHeight + kMenuBarHeight + 12);
  StatusBar(v, p, 12 + kSideWidth, 16 + H - kBottomHeight - 22, W - 2 * kSideWidth);
  PopupMenu(v, p, 700, 150);
  // The tool-bar buttons, scroll-bar pieces and slider thumbs as strips.
  int y = 150;
  // Each strip is shown whole as one frame at x 432 on a face patch 2 pixels larger on every side,
  // stacked downward with 8 pixels between strips.
  for (std::string_view name : {"toolbars.bmp", "scrollbar.bmp", "hthumb.bmp", "thumbhorz.bmp", "btnclose.bmp",
                                "btnmax.bmp", "btnmin.bmp", "mdicontrols.bmp", "updownh.bmp"}) {
    const TPixelBuffer& strip = v.Picture(name);
    v.Fill({430, y - 2, 430 + strip.Width() + 4, y + strip.Height() + 2}, p.face);
    v.Element(name, 432, y, strip.Width(), strip.Height(), {}, 1, 1);
    y += strip.Height() + 8;
  }
  return std::move(v.Out());
}

}  // namespace skingen
