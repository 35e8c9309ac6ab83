// The skin's drawing routines on GDI: they cut one frame out of a picture
// strip and lay it into a target rectangle as a nine-grid, as three slices,
// stretched whole or centred, optionally leaving out the key colour magenta.
// Every temporary bitmap stretches with COLORONCOLOR. A target whose right is
// left of its left, or whose bottom is above its top, draws nothing.
//
// Frame counts below 1 count as 1 and frame indexes stay within the strip
// (see FrameOf), so a skin value can never divide by zero here.
#pragma once

#include <windows.h>

#include "skin/draw/frame_geometry.h"
#include "skin/gdi/gdi_handles.h"
#include "skin/image/color.h"

namespace skin {

// Frame `frameIndex` of `frameCount` as a nine-grid in a new bitmap of the
// rectangle's size (null for an empty rectangle).
TOwnedBitmap BuildElementBitmap(const RECT& rect, HBITMAP bitmap, TMargins margins, bool vertical,
                                bool tile, int frameCount, int frameIndex);

// BuildElementBitmap drawn at the rectangle, keyed when transparent.
void DrawSkinElement(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, bool tile,
                     bool transparent, int frameCount, int frameIndex, TMargins margins);

// Three slices with a repeated middle (left and right margins used).
void DrawSkinBar(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, bool transparent,
                 int frameCount, int frameIndex, TMargins margins);

// Three slices with a stretched middle straight into the DC; a frame wider
// than the rectangle is stretched whole into it.
void DrawSkinFrame(HDC dc, const RECT& rect, HBITMAP bitmap, bool vertical, int frameCount,
                   int frameIndex, TMargins margins);

// One frame stretched to width by height in a new bitmap (null when GDI
// gives no bitmap or device context for it, or for no source).
TOwnedBitmap BuildStretchedFrame(HBITMAP bitmap, int width, int height, int frameCount, int frameIndex,
                                 HDC reference = nullptr);

// One frame stretched to the rectangle.
void DrawSkinFrameStretched(HDC dc, const RECT& rect, HBITMAP bitmap, bool transparent,
                            int frameCount, int frameIndex);

// One frame at its own size, centred on the rectangle (a larger frame lands
// at a negative offset).
void DrawSkinFrameCentered(HDC dc, const RECT& rect, HBITMAP bitmap, bool transparent,
                           int frameCount, int frameIndex);

// The bitmap at the rectangle's top-left (at the rectangle's size, source at
// 0, 0) with pixels of the key colour left out, through a monochrome mask.
void DrawTransparentBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, TColor keyColor);
// The two halves of it, for a caller that keeps the mask between paints: the
// monochrome mask of a bitmap (1 where a pixel is of the key colour; null
// for no bitmap), and the bitmap drawn through such a mask.
TOwnedBitmap BuildKeyMask(HBITMAP bitmap, TColor keyColor, HDC reference = nullptr);
void DrawMaskedBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, HBITMAP mask);

// The source part of the bitmap repeated over the destination from its
// top-left; copies are not clipped to the destination.
void TileBitmap(HDC dc, const RECT& dest, HBITMAP bitmap, const RECT& source);

// The parent's background under a child window: the parent erases and paints
// into the DC moved and clipped to the child's place.
void PaintParentBackground(HWND control, HDC dc);

}  // namespace skin
