// Where each piece of a skin picture goes. Every skin picture is a strip of
// equal frames numbered from 1, side by side (or stacked when vertical); the
// routines below cut one frame and say which part of it is copied, stretched
// or tiled to which part of the target.
#pragma once

#include <vector>

namespace skin {

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Right left of left or bottom above top: such a target draws nothing.
  bool Inverted() const { return right < left || bottom < top; }
  bool operator==(const TRect&) const = default;
};

// Left width, top height, right width, bottom height.
struct TMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TMargins&) const = default;
};

struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

// Frame `index` (1-based) of a strip of `count` frames. A count below 1 is
// taken as 1 and the index is kept within 1..count, so no skin value can
// divide by zero or reach outside the strip.
struct TFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TFrame&) const = default;
};
TFrame FrameOf(int bitmapWidth, int bitmapHeight, int count, int index, bool vertical = false);

enum class TBlitMode { Stretch, Tile };

// Source part (in the strip) to destination part (in the target).
struct TBlit {
  int sx, sy, sw, sh;
  int dx, dy, dw, dh;
  TBlitMode mode = TBlitMode::Stretch;
  bool operator==(const TBlit&) const = default;
};

// Nine-grid of a frame laid into a width x height target: corners at natural
// size, edges stretched along their length, the middle stretched or tiled.
// Margins are kept within 0 and the frame's size (they come from the skin);
// margins that do not fit the target together are dropped for that axis.
// Pieces come in drawing order; pieces without area are left out.
std::vector<TBlit> NineGridBlits(int width, int height, const TFrame& frame, TMargins margins,
                                 bool tile);

// Three slices across a width x height target, everything stretched to the
// full height: the left slice, copies of the middle at its natural width side
// by side from the left margin while they start before width - right (the
// last may run under the right slice), then the right slice. A frame with no
// middle gets no middle copies.
std::vector<TBlit> BarBlits(int width, int height, const TFrame& frame, int left, int right);

// Three slices into `rect` (target co-ordinates): left and right slices at
// their widths, the middle stretched between them, all to the full height;
// a frame wider than the target is stretched whole into it.
std::vector<TBlit> FrameSliceBlits(const TRect& rect, const TFrame& frame, int left, int right);

// Top-left of a w x h picture centred in `rect` (may be negative).
TPoint CenteredOrigin(const TRect& rect, int w, int h);

// Where copies of a srcWidth x srcHeight picture go to cover `dest`: from its
// top-left in steps of the picture size while they start inside it. Empty for
// a picture without area.
std::vector<TPoint> TileOrigins(const TRect& dest, int srcWidth, int srcHeight);

}  // namespace skin
