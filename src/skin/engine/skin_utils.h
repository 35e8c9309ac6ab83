// Small routines the skin painters share: the framework control of a window,
// text conversion and drawing, the caption font and bitmap copies.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "skin/gdi/gdi_handles.h"
#include "ui/win_control.h"

namespace ui {
class TWinControl;
}

namespace skin {

using ui::TOwnedFont;

// The framework control of a window (through the window property the
// framework sets on its windows); nullptr for a zero handle or a foreign window.
using ui::FindControl;

// Text in the ANSI code page as wide text.
std::wstring AnsiToWide(std::string_view text);
// The first `count` characters of `text`, or all of it when count is -1.
std::wstring TextToWide(std::wstring_view text, int count);

// Draws wide text with DrawTextW, so no character passes through a code page.
// Returns DrawTextW's result (the text height; 0 on failure).
int SkinDrawText(HDC dc, std::wstring_view text, RECT& rect, UINT format);

// A font made from the system's caption font (the wide non-client metrics);
// nullptr when the system does not answer.
TOwnedFont MakeCaptionFont();

// The window's small icon, or its big one when it has no small one; null
// when it has neither. The window keeps it.
HICON WindowIcon(HWND window);

// The window's small icon (or its big one, sized down) on a key-colour
// (magenta) ground, the size of a small icon; the ground alone when the
// window has no icon; nullptr when no bitmap could be made.
TOwnedBitmap SmallIconBitmap(HWND window);

// `dest` becomes a copy of `source` (size and picture, 24 bits a pixel); an
// empty source empties dest.
void CopyBitmapInto(HBITMAP source, TOwnedBitmap& dest);

}  // namespace skin
