/*
 * Integer geometry for skin pictures: FrameOf picks one frame out of a strip, and the blit
 * routines split that frame and a target size into source-to-destination rectangles that a drawer
 * carries out in order. Margins from the skin pass through ClampMargins before use, and Add drops
 * any piece with a side of zero or less, so callers only receive pieces with area.
 */
#include "skin/draw/frame_geometry.h"

#include <algorithm>

namespace skin {

TFrame FrameOf(int bitmapWidth, int bitmapHeight, int count, int index, bool vertical) {
  // Example: strip 300 wide, count 3, index 5 clamps to 3, giving width 100 at x 200; in a
  // 301-wide strip the last column belongs to no frame.
  count = std::max(count, 1);
  index = std::clamp(index, 1, count);
  TFrame frame;
  if (vertical) {
    frame.width = bitmapWidth;
    frame.height = bitmapHeight / count;
    frame.y = (index - 1) * frame.height;
  } else {
    frame.width = bitmapWidth / count;
    frame.height = bitmapHeight;
    frame.x = (index - 1) * frame.width;
  }
  return frame;
}

namespace {

// Margins come from the skin: none below 0 and none deeper than the frame,
// so no piece reaches outside its frame.
TMargins ClampMargins(TMargins m, const TFrame& f) {
  // The upper bound is kept at 0 or more so std::clamp never gets a high below its low, even for a
  // frame of negative size.
  m.left = std::clamp(m.left, 0, std::max(f.width, 0));
  m.right = std::clamp(m.right, 0, std::max(f.width, 0));
  m.top = std::clamp(m.top, 0, std::max(f.height, 0));
  m.bottom = std::clamp(m.bottom, 0, std::max(f.height, 0));
  return m;
}

void Add(std::vector<TBlit>& out, TBlit blit) {
  if (blit.sw > 0 && blit.sh > 0 && blit.dw > 0 && blit.dh > 0) out.push_back(blit);
}

}  // namespace

std::vector<TBlit> NineGridBlits(int W, int H, const TFrame& f, TMargins m, bool tile) {
  std::vector<TBlit> out;
  if (W < 1 || H < 1) return out;
  m = ClampMargins(m, f);
  // Example: target 10 wide with margins 6 and 6 drops both, so the whole frame width is stretched
  // across.
  if (m.left + m.right > W) m.left = m.right = 0;
  if (m.top + m.bottom > H) m.top = m.bottom = 0;
  const int sx = f.x;
  const int sy = f.y;
  const int fw = f.width;
  const int fh = f.height;
  // Each margin fits the frame but their sum may not, making the inner size negative; Add then
  // leaves out every piece that uses it.
  const int innerSW = fw - m.left - m.right;
  const int innerSH = fh - m.top - m.bottom;
  const int innerDW = W - m.left - m.right;
  const int innerDH = H - m.top - m.bottom;
  const TBlitMode middle = tile ? TBlitMode::Tile : TBlitMode::Stretch;

  Add(out, {sx, sy, m.left, m.top, 0, 0, m.left, m.top});                                    // top-left
  Add(out, {sx, sy + fh - m.bottom, m.left, m.bottom, 0, H - m.bottom, m.left, m.bottom});   // bottom-left
  Add(out, {sx + fw - m.right, sy, m.right, m.top, W - m.right, 0, m.right, m.top});         // top-right
  Add(out, {sx, sy + m.top, m.left, innerSH, 0, m.top, m.left, innerDH});                    // left edge
  Add(out, {sx + m.left, sy, innerSW, m.top, m.left, 0, innerDW, m.top});                    // top edge
  Add(out, {sx + m.left, sy + m.top, innerSW, innerSH, m.left, m.top, innerDW, innerDH, middle});
  Add(out, {sx + fw - m.right, sy + fh - m.bottom, m.right, m.bottom, W - m.right, H - m.bottom,
            m.right, m.bottom});                                                              // bottom-right
  Add(out, {sx + fw - m.right, sy + m.top, m.right, innerSH, W - m.right, m.top, m.right, innerDH});
  Add(out, {sx + m.left, sy + fh - m.bottom, innerSW, m.bottom, m.left, H - m.bottom, innerDW,
            m.bottom});                                                                       // bottom edge
  return out;
}

std::vector<TBlit> BarBlits(int W, int H, const TFrame& f, int left, int right) {
  std::vector<TBlit> out;
  if (W < 1 || H < 1) return out;
  const TMargins m = ClampMargins({left, 0, right, 0}, f);
  left = m.left;
  right = m.right;
  Add(out, {f.x, f.y, left, f.height, 0, 0, left, H});
  const int middle = f.width - left - right;
  if (middle > 0) {
    // Example: width 100, margins 10 and 10, middle 25: copies start at 10, 35, 60 and 85, and the
    // last runs under the right slice.
    for (int x = left; x < W - right; x += middle) {
      Add(out, {f.x + left, f.y, middle, f.height, x, 0, middle, H});
    }
  }
  // Added last, so the right slice covers any middle copy that ran into it.
  Add(out, {f.x + f.width - right, f.y, right, f.height, W - right, 0, right, H});
  return out;
}

std::vector<TBlit> FrameSliceBlits(const TRect& rect, const TFrame& f, int left, int right) {
  std::vector<TBlit> out;
  const int W = rect.Width();
  const int H = rect.Height();
  if (W < 1 || H < 1) return out;
  // Too wide to slice: the whole frame is squeezed into the target instead.
  if (f.width > W) {
    Add(out, {f.x, f.y, f.width, f.height, rect.left, rect.top, W, H});
    return out;
  }
  const TMargins m = ClampMargins({left, 0, right, 0}, f);
  left = m.left;
  right = m.right;
  Add(out, {f.x, f.y, left, f.height, rect.left, rect.top, left, H});
  Add(out, {f.x + left, f.y, f.width - left - right, f.height, rect.left + left, rect.top,
            W - left - right, H});
  Add(out, {f.x + f.width - right, f.y, right, f.height, rect.right - right, rect.top, right, H});
  return out;
}

TPoint CenteredOrigin(const TRect& rect, int w, int h) {
  // Division truncates toward zero: a 15-wide picture in a 10-wide rect gives an offset of -5 / 2
  // = -2.
  return {rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2};
}

std::vector<TPoint> TileOrigins(const TRect& dest, int srcWidth, int srcHeight) {
  std::vector<TPoint> out;
  if (srcWidth < 1 || srcHeight < 1) return out;
  // Column by column; the last copy in each direction may overhang dest: width 10 with 4-wide
  // copies starts at 0, 4 and 8.
  for (int x = dest.left; x < dest.right; x += srcWidth) {
    for (int y = dest.top; y < dest.bottom; y += srcHeight) out.push_back({x, y});
  }
  return out;
}

}  // namespace skin
