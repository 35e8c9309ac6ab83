/*
 * Carries out the geometry routines' pieces on TPixelBuffer. RenderBlit is the single entry:
 * stretch pieces map each target pixel back to a source pixel by integer scaling, and tile pieces
 * are split by TileOrigins into unscaled copies. The Build routines make a new buffer of the
 * requested size, pick a frame and render the pieces in the order the geometry routines give, so
 * later pieces overwrite earlier ones.
 */
#include "skin/draw/raster.h"

namespace skin {

namespace {

void StretchPiece(const TPixelBuffer& source, const TBlit& b, TPixelBuffer& target) {
  for (int j = 0; j < b.dh; ++j) {
    const int ty = b.dy + j;
    // Nearest source row by truncation: dh 4 over sh 2 maps rows 0, 1, 2, 3 to 0, 0, 1, 1; the
    // product is taken in long long so it cannot overflow int.
    const int sy = b.sy + static_cast<int>(static_cast<long long>(j) * b.sh / b.dh);
    // Rows outside either buffer are skipped, not clamped, so those target pixels keep what they
    // held.
    if (ty < 0 || ty >= target.Height() || sy < 0 || sy >= source.Height()) continue;
    for (int i = 0; i < b.dw; ++i) {
      const int tx = b.dx + i;
      const int sx = b.sx + static_cast<int>(static_cast<long long>(i) * b.sw / b.dw);
      if (tx < 0 || tx >= target.Width() || sx < 0 || sx >= source.Width()) continue;
      target.SetPixel(tx, ty, source.Pixel(sx, sy));
    }
  }
}

void TilePiece(const TPixelBuffer& source, const TBlit& b, TPixelBuffer& target) {
  const TRect dest{b.dx, b.dy, b.dx + b.dw, b.dy + b.dh};
  for (const TPoint& origin : TileOrigins(dest, b.sw, b.sh)) {
    // Each copy is the source's own size, so the mapping is one to one; copies past dest's far
    // edges are clipped only by the target's bounds.
    StretchPiece(source, {b.sx, b.sy, b.sw, b.sh, origin.x, origin.y, b.sw, b.sh}, target);
  }
}

}  // namespace

void RenderBlit(const TPixelBuffer& source, const TBlit& blit, TPixelBuffer& target) {
  if (blit.mode == TBlitMode::Tile) {
    TilePiece(source, blit, target);
  } else {
    StretchPiece(source, blit, target);
  }
}

TPixelBuffer BuildElementPixels(int width, int height, const TPixelBuffer& strip, TMargins margins,
                                bool vertical, bool tile, int count, int index) {
  // Pixels that no piece reaches keep the buffer's initial value.
  TPixelBuffer out(width, height);
  const TFrame frame = FrameOf(strip.Width(), strip.Height(), count, index, vertical);
  for (const TBlit& blit : NineGridBlits(width, height, frame, margins, tile)) {
    RenderBlit(strip, blit, out);
  }
  return out;
}

TPixelBuffer BuildBarPixels(int width, int height, const TPixelBuffer& strip, int count, int index,
                            int left, int right, bool vertical) {
  TPixelBuffer out(width, height);
  const TFrame frame = FrameOf(strip.Width(), strip.Height(), count, index, vertical);
  for (const TBlit& blit : BarBlits(width, height, frame, left, right)) RenderBlit(strip, blit, out);
  return out;
}

TPixelBuffer BuildStretchedFramePixels(int width, int height, const TPixelBuffer& strip, int count,
                                       int index) {
  TPixelBuffer out(width, height);
  // Always taken as a side-by-side strip, since no vertical flag is passed.
  const TFrame f = FrameOf(strip.Width(), strip.Height(), count, index);
  RenderBlit(strip, {f.x, f.y, f.width, f.height, 0, 0, width, height}, out);
  return out;
}

TPixelBuffer CopyPixels(const TPixelBuffer& source, int x, int y, int width, int height) {
  TPixelBuffer out(width, height);
  // Source pixels outside the source are skipped by StretchPiece's bounds check, so those target
  // pixels stay as created.
  RenderBlit(source, {x, y, width, height, 0, 0, width, height}, out);
  return out;
}

void DrawKeyed(TPixelBuffer& target, int x, int y, const TPixelBuffer& picture, TColor key) {
  for (int j = 0; j < picture.Height(); ++j) {
    for (int i = 0; i < picture.Width(); ++i) {
      // Each pixel is clipped to the target, so a picture may hang over any edge.
      if (!target.Contains(x + i, y + j)) continue;
      const TColor c = picture.Pixel(i, j);
      if (c != key) target.SetPixel(x + i, y + j, c);
    }
  }
}

void DrawOpaque(TPixelBuffer& target, int x, int y, const TPixelBuffer& picture) {
  DrawKeyed(target, x, y, picture, 0xFFFFFFFFU);
}

}  // namespace skin
