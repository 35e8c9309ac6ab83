/*
 * Small Win32 helpers for the skin painters: ANSI-to-wide conversion, cut text, wide text drawing,
 * the system caption font, bitmap copies made through a pixel buffer, and a small-icon bitmap on a
 * magenta key ground.
 */
#include "skin/engine/skin_utils.h"

#include <algorithm>

#include "skin/gdi/dib.h"
#include "ui/win_control.h"

namespace skin {


std::wstring AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, returns the length in wide characters. The second fills a
  // string of exactly that size, so no terminator is added.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, out.data(), n);
  return out;
}

std::wstring TextToWide(std::wstring_view text, int count) {
  // Any negative count takes the whole text; a count past the end is clamped. For example, count
  // 10 on 4 characters gives all 4.
  if (count < 0) return std::wstring(text);
  return std::wstring(text.substr(0, std::min(text.size(), static_cast<std::size_t>(count))));
}

int SkinDrawText(HDC dc, std::wstring_view text, RECT& rect, UINT format) {
  return DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

TOwnedFont MakeCaptionFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return nullptr;
  return TOwnedFont(CreateFontIndirectW(&metrics.lfCaptionFont));
}

void CopyBitmapInto(HBITMAP source, TOwnedBitmap& dest) {
  if (!source) {
    dest.reset();
    return;
  }
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(source);
  // When the source cannot be read, dest is emptied rather than left holding its old picture.
  if (pixels) dest = BitmapFromPixels(*pixels);
  else dest.reset();
}

HICON WindowIcon(HWND window) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  return icon;
}

TOwnedBitmap SmallIconBitmap(HWND window) {
  const int w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
  TOwnedBitmap bitmap = CreateDib24(w, h);
  if (!bitmap) return bitmap;
  ui::TMemoryDC dc = BitmapDC(bitmap.get());
  if (!dc.Valid()) return bitmap;
  // The ground is filled with magenta first, so parts the icon leaves transparent show the key
  // colour.
  const ui::TOwnedBrush key(CreateSolidBrush(RGB(255, 0, 255)));
  const RECT all{0, 0, w, h};
  FillRect(dc.Handle(), &all, key.get());
  if (HICON icon = window ? WindowIcon(window) : nullptr) {
    // The icon is copied at the small-icon size and owned here, so the window's own icon is never
    // freed by this code.
    const ui::TOwnedIcon sized(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, w, h, LR_COPYFROMRESOURCE)));
    if (sized) DrawIconEx(dc.Handle(), 0, 0, sized.get(), w, h, 0, nullptr, DI_NORMAL);
  }
  return bitmap;
}

}  // namespace skin
