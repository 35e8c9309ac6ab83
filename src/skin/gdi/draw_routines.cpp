/*
 * Draws skin pictures through GDI. Each routine cuts one frame out of the source strip with
 * FrameOfBitmap and lays it out with the geometry helpers. Most routines compose the result in a
 * new 24-bit DIB (PictureFrom, BuildElementBitmap), which Present copies or keys onto the target.
 * DrawSkinFrame instead replays its pieces straight into the target DC. Replay turns a list of
 * blits into tile or stretch copies from a bitmap selected into a memory DC. Keyed drawing builds
 * a monochrome mask from the key colour and combines the bitmap and the mask with three raster
 * copies.
 */
#include "skin/gdi/draw_routines.h"

#include "skin/gdi/win_color.h"

namespace skin {

namespace {

// An empty rectangle (right equal to left) is not inverted and passes this test. The routines that
// build a picture still draw nothing for it, because CreateDib24 gives null for a size without
// area.
bool Inverted(const RECT& r) { return r.right < r.left || r.bottom < r.top; }

// The frame is cut from the bitmap's whole size, so a strip of 4 frames 20 pixels wide each (80
// wide, unless vertical) gives frame rectangles 20 pixels wide.
TFrame FrameOfBitmap(HBITMAP bitmap, int count, int index, bool vertical) {
  const SIZE size = BitmapSize(bitmap);
  return FrameOf(size.cx, size.cy, count, index, vertical);
}

// The source part copied once into a bitmap of its size, then drawn from the
// destination's top-left in steps of its size while copies start inside.
void TileFromDC(HDC dc, const RECT& dest, HDC sourceDC, const RECT& source) {
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  // A source part without area returns before any bitmap is made or any copy is started.
  if (width < 1 || height < 1) return;
  TOwnedBitmap part = CreateDib24(width, height);
  if (!part) return;
  ui::TMemoryDC partDC = BitmapDC(part.get(), dc);
  if (!partDC.Valid()) return;
  // After this copy, the tile loop reads only partDC, so sourceDC is read just once however many
  // tiles follow.
  BitBlt(partDC.Handle(), 0, 0, width, height, sourceDC, source.left, source.top, SRCCOPY);
  for (const TPoint& p : TileOrigins(TRect{dest.left, dest.top, dest.right, dest.bottom}, width, height)) {
    BitBlt(dc, p.x, p.y, width, height, partDC.Handle(), 0, 0, SRCCOPY);
  }
}

// Replays geometry pieces, in order, from the bitmap selected in sourceDC.
void Replay(HDC dc, HDC sourceDC, const std::vector<TBlit>& blits) {
  for (const TBlit& b : blits) {
    // Tile pieces are turned from position-and-size form into RECTs for TileFromDC. Every other
    // piece is a StretchBlt, which copies pixel for pixel when source and destination sizes match.
    if (b.mode == TBlitMode::Tile) {
      TileFromDC(dc, RECT{b.dx, b.dy, b.dx + b.dw, b.dy + b.dh}, sourceDC,
                 RECT{b.sx, b.sy, b.sx + b.sw, b.sy + b.sh});
    } else {
      // How this stretches depends on dc's stretch mode; DCs from BitmapDC are set to
      // COLORONCOLOR.
      StretchBlt(dc, b.dx, b.dy, b.dw, b.dh, sourceDC, b.sx, b.sy, b.sw, b.sh, SRCCOPY);
    }
  }
}

// A new picture of the given size drawn by draw(pictureDC, sourceDC) from the
// bitmap; null when GDI gives no bitmap or device context for it.
template <class Draw>
TOwnedBitmap PictureFrom(HDC dc, HBITMAP bitmap, int width, int height, Draw draw) {
  TOwnedBitmap picture = CreateDib24(width, height);
  if (!picture) return picture;
  ui::TMemoryDC pictureDC = BitmapDC(picture.get(), dc);
  ui::TMemoryDC sourceDC = BitmapDC(bitmap, dc);
  // A failed DC gives null rather than an undrawn picture, so callers never present a picture
  // whose draw step did not run.
  if (!pictureDC.Valid() || !sourceDC.Valid()) return nullptr;
  draw(pictureDC.Handle(), sourceDC.Handle());
  return picture;
}

// Draws a finished picture of the rectangle's size at its top-left.
void Present(HDC dc, const RECT& rect, HBITMAP picture, bool transparent) {
  // Keyed drawing builds a fresh mask of kKeyColor from the picture each time, and leaves the
  // target's pixels wherever the picture is magenta.
  if (transparent) {
    DrawTransparentBitmap(dc, rect, picture, kKeyColor);
    return;
  }
  // The picture is exactly the rectangle's size, so the copy below starts at 0, 0 and covers it
  // whole.
  ui::TMemoryDC pictureDC = BitmapDC(picture, dc);
  if (!pictureDC.Valid()) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, pictureDC.Handle(), 0,
         0, SRCCOPY);
}

}  // namespace

TOwnedBitmap BuildElementBitmap(const RECT& rect, HBITMAP bitmap, TMargins margins, bool vertical,
                                bool tile, int frameCount, int frameIndex) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  TOwnedBitmap result = CreateDib24(width, height);
  // With no source bitmap, the undrawn picture of the rectangle's size is still returned, and
  // DrawSkinElement presents it.
  if (!result || bitmap == nullptr) return result;
  // No reference DC is given here, so both memory DCs are compatible with the screen rather than
  // with the caller's target.
  ui::TMemoryDC resultDC = BitmapDC(result.get());
  ui::TMemoryDC sourceDC = BitmapDC(bitmap);
  if (!resultDC.Valid() || !sourceDC.Valid()) return result;
  const TFrame frame = FrameOfBitmap(bitmap, frameCount, frameIndex, vertical);
  // The nine-grid pieces are laid at 0, 0 in the picture's own coordinates; Present later moves
  // the picture to the rectangle's top-left.
  Replay(resultDC.Handle(), sourceDC.Handle(), NineGridBlits(width, height, frame, margins, tile));
  return result;
}

void DrawSkinElement(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, bool tile,
                     bool transparent, int frameCount, int frameIndex, TMargins margins) {
  // The source bitmap may be null here; BuildElementBitmap handles that case.
  if (Inverted(rect)) return;
  TOwnedBitmap picture =
      BuildElementBitmap(rect, bitmap, margins, vertical, tile, frameCount, frameIndex);
  if (picture) Present(dc, rect, picture.get(), transparent);
}

void DrawSkinBar(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, bool transparent,
                 int frameCount, int frameIndex, TMargins margins) {
  if (Inverted(rect) || bitmap == nullptr) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const TFrame frame = FrameOfBitmap(bitmap, frameCount, frameIndex, vertical);
  // The lambda captures by reference, which holds because PictureFrom calls it before returning.
  // Of the margins, only the left and right ones reach BarBlits.
  TOwnedBitmap picture = PictureFrom(dc, bitmap, width, height, [&](HDC pictureDC, HDC sourceDC) {
    Replay(pictureDC, sourceDC, BarBlits(width, height, frame, margins.left, margins.right));
  });
  if (picture) Present(dc, rect, picture.get(), transparent);
}

void DrawSkinFrame(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, int frameCount,
                   int frameIndex, TMargins margins) {
  if (Inverted(rect) || bitmap == nullptr) return;
  // The pieces are stretched straight into the caller's DC, so no temporary picture is made and no
  // transparency is offered.
  ui::TMemoryDC sourceDC = BitmapDC(bitmap, dc);
  if (!sourceDC.Valid()) return;
  const TFrame frame = FrameOfBitmap(bitmap, frameCount, frameIndex, vertical);
  // The target DC's stretch mode governs the stretched middle, so it is set for the replay and put
  // back afterwards.
  const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
  Replay(dc, sourceDC.Handle(),
         FrameSliceBlits(TRect{rect.left, rect.top, rect.right, rect.bottom}, frame, margins.left,
                         margins.right));
  // SetStretchBltMode returns 0 on failure, and then there is no previous mode to restore.
  if (previousMode != 0) SetStretchBltMode(dc, previousMode);
}

TOwnedBitmap BuildStretchedFrame(HBITMAP bitmap, int width, int height, int frameCount, int frameIndex,
                                 HDC reference) {
  if (bitmap == nullptr) return nullptr;
  // Both whole-frame routines pass vertical as false when cutting the frame.
  const TFrame f = FrameOfBitmap(bitmap, frameCount, frameIndex, false);
  return PictureFrom(reference, bitmap, width, height, [&](HDC pictureDC, HDC sourceDC) {
    StretchBlt(pictureDC, 0, 0, width, height, sourceDC, f.x, f.y, f.width, f.height, SRCCOPY);
  });
}

void DrawSkinFrameStretched(HDC dc, const RECT& rect, HBITMAP bitmap, bool transparent,
                            int frameCount, int frameIndex) {
  if (Inverted(rect) || bitmap == nullptr) return;
  TOwnedBitmap picture =
      BuildStretchedFrame(bitmap, rect.right - rect.left, rect.bottom - rect.top, frameCount, frameIndex, dc);
  if (picture) Present(dc, rect, picture.get(), transparent);
}

void DrawSkinFrameCentered(HDC dc, const RECT& rect, HBITMAP bitmap, bool transparent,
                           int frameCount, int frameIndex) {
  if (Inverted(rect) || bitmap == nullptr) return;
  // The picture is the frame's own size, so the BitBlt below copies the frame unscaled.
  const TFrame f = FrameOfBitmap(bitmap, frameCount, frameIndex, false);
  TOwnedBitmap picture = PictureFrom(dc, bitmap, f.width, f.height, [&](HDC pictureDC, HDC sourceDC) {
    BitBlt(pictureDC, 0, 0, f.width, f.height, sourceDC, f.x, f.y, SRCCOPY);
  });
  if (!picture) return;
  // Example: a 40 by 20 frame in the rectangle 0, 0, 100, 100 is placed at an origin centred on
  // it, and Present receives a rectangle of exactly 40 by 20 from that origin.
  const TPoint origin =
      CenteredOrigin(TRect{rect.left, rect.top, rect.right, rect.bottom}, f.width, f.height);
  Present(dc, RECT{origin.x, origin.y, origin.x + f.width, origin.y + f.height}, picture.get(),
          transparent);
}

TOwnedBitmap BuildKeyMask(HBITMAP bitmap, TColor keyColor, HDC reference) {
  if (bitmap == nullptr) return nullptr;
  const SIZE size = BitmapSize(bitmap);
  if (size.cx < 1 || size.cy < 1) return nullptr;
  // A one-plane, one-bit bitmap is monochrome; its initial bits do not matter, as the full-size
  // copy below overwrites every one.
  TOwnedBitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
  if (!mask) return nullptr;
  ui::TMemoryDC sourceDC = BitmapDC(bitmap, reference);
  ui::TMemoryDC maskDC = BitmapDC(mask.get(), reference);
  if (!sourceDC.Valid() || !maskDC.Valid()) return nullptr;
  // Colour to monochrome: pixels of the background colour turn white (1).
  const COLORREF previousBk = SetBkColor(sourceDC.Handle(), ResolveWinColor(keyColor));
  BitBlt(maskDC.Handle(), 0, 0, size.cx, size.cy, sourceDC.Handle(), 0, 0, SRCCOPY);
  // The source DC's background colour is put back once the mask is made.
  SetBkColor(sourceDC.Handle(), previousBk);
  return mask;
}

void DrawMaskedBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, HBITMAP mask) {
  if (Inverted(rect) || bitmap == nullptr || mask == nullptr) return;
  ui::TMemoryDC sourceDC = BitmapDC(bitmap, dc);
  if (!sourceDC.Valid()) return;
  // Mask 1 (key) keeps the destination, mask 0 copies the source: the
  // destination XOR the source, AND the mask laid as white (1) and black (0),
  // XOR the source again. Three plain copies straight into the target; a
  // masked copy would make two bitmaps like the target's and read the target
  // back into them at every paint.
  ui::TMemoryDC maskDC = BitmapDC(mask, dc);
  if (!maskDC.Valid()) return;
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  // When the monochrome mask is copied into a colour DC, its 0 bits take the text colour and its 1
  // bits the background colour; these two calls set that mapping.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  BitBlt(dc, rect.left, rect.top, w, h, sourceDC.Handle(), 0, 0, SRCINVERT);
  // Trace for one pixel. With key pixel D and S: D^S, AND white keeps D^S, XOR S gives D. With a
  // non-key pixel: D^S, AND black gives 0, XOR S gives S.
  BitBlt(dc, rect.left, rect.top, w, h, maskDC.Handle(), 0, 0, SRCAND);
  BitBlt(dc, rect.left, rect.top, w, h, sourceDC.Handle(), 0, 0, SRCINVERT);
  // The target's text and background colours are put back, so later text drawing on it is not
  // affected.
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

void DrawTransparentBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, TColor keyColor) {
  if (Inverted(rect) || bitmap == nullptr) return;
  // The mask is rebuilt on every call. A bitmap without area gives a null mask, and
  // DrawMaskedBitmap then draws nothing.
  const TOwnedBitmap mask = BuildKeyMask(bitmap, keyColor, dc);
  DrawMaskedBitmap(dc, rect, bitmap, mask.get());
}

void TileBitmap(HDC dc, const RECT& dest, HBITMAP bitmap, const RECT& source) {
  if (bitmap == nullptr) return;
  ui::TMemoryDC sourceDC = BitmapDC(bitmap, dc);
  // When the bitmap cannot be selected into a memory DC, nothing is tiled.
  if (sourceDC.Valid()) TileFromDC(dc, dest, sourceDC.Handle(), source);
}

void PaintParentBackground(HWND control, HDC dc) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  RECT place{};
  // GetWindowRect gives screen coordinates; the mapping below turns them into the parent's client
  // coordinates.
  GetWindowRect(control, &place);
  // A RECT is laid out as two POINTs, so mapping 2 points converts both corners.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  const int saved = SaveDC(dc);
  // The viewport is shifted so that the child's top-left, in parent coordinates, lands at 0, 0 of
  // the child's DC.
  OffsetViewportOrgEx(dc, -place.left, -place.top, nullptr);
  // The clip rectangle is given in logical, parent coordinates, which limits the parent's drawing
  // to the child's place.
  IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
  // Both messages pass the DC in wParam, for a parent that paints into a given DC.
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  // RestoreDC drops both the origin shift and the added clip, leaving the DC as the caller passed
  // it.
  RestoreDC(dc, saved);
}

}  // namespace skin
