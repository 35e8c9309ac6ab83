/*
 * Keeps a LOGFONTW and a colour. Every setter that changes the LOGFONTW drops the cached HFONT and
 * fires OnChange, and Handle creates a new font from the description the next time it is asked
 * for. Point sizes are converted through the screen's vertical resolution.
 */
#include "ui/graphics/font.h"

#include <cwchar>

#include "ui/graphics/gdi_scoped.h"

namespace ui {

namespace {
int ScreenDpi() {
  const TClientDC screen;
  const int dpi = GetDeviceCaps(screen.Handle(), LOGPIXELSY);
  // Falls back to 96 when GetDeviceCaps gives no usable value, so the point conversions always
  // work with a positive resolution.
  return dpi > 0 ? dpi : 96;
}
}  // namespace

TFont::TFont() {
  // Start from the system's message font so that Chinese text has glyphs.
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
    lf_ = ncm.lfMessageFont;
  } else {
    lf_.lfHeight = -12;
    lf_.lfWeight = FW_NORMAL;
    lf_.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf_.lfFaceName, L"MS Shell Dlg");
  }
}

TFont::~TFont() = default;

void TFont::Changed() {
  handle_.reset();
  if (OnChange) OnChange();
}

void TFont::Assign(const TFont& other) {
  lf_ = other.lf_;
  color_ = other.color_;
  Changed();
}

void TFont::AssignLogFont(const LOGFONTW& lf) {
  lf_ = lf;
  Changed();
}

void TFont::SetName(const std::wstring& name) {
  // Names that are too long are cut to LF_FACESIZE - 1 characters, and the result is always
  // terminated.
  wcsncpy(lf_.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  lf_.lfFaceName[LF_FACESIZE - 1] = 0;
  Changed();
}

void TFont::SetHeight(int height) {
  lf_.lfHeight = height;
  Changed();
}

int TFont::Size() const {
  // Negative heights are character heights: -16 at 96 dpi gives 12 points, and SetSize(9) at 96
  // dpi stores -12.
  return -MulDiv(lf_.lfHeight, 72, ScreenDpi());
}

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenDpi(), 72)); }

TFontStyles TFont::Style() const {
  TFontStyles s = 0;
  // Any weight from FW_BOLD up counts as bold; SetStyle writes only FW_BOLD or FW_NORMAL, so any
  // other weight is replaced.
  if (lf_.lfWeight >= FW_BOLD) s |= fsBold;
  if (lf_.lfItalic) s |= fsItalic;
  if (lf_.lfUnderline) s |= fsUnderline;
  if (lf_.lfStrikeOut) s |= fsStrikeOut;
  return s;
}

void TFont::SetStyle(TFontStyles style) {
  lf_.lfWeight = (style & fsBold) ? FW_BOLD : FW_NORMAL;
  lf_.lfItalic = (style & fsItalic) ? 1 : 0;
  lf_.lfUnderline = (style & fsUnderline) ? 1 : 0;
  lf_.lfStrikeOut = (style & fsStrikeOut) ? 1 : 0;
  Changed();
}

void TFont::SetColor(TColor color) {
  // Colour is not part of the LOGFONTW, so the cached font is kept; listeners are still told about
  // the change.
  color_ = color;
  if (OnChange) OnChange();
}

void TFont::SetCharset(BYTE charset) {
  lf_.lfCharSet = charset;
  Changed();
}

HFONT TFont::Handle() const {
  if (!handle_) handle_.reset(CreateFontIndirectW(&lf_));
  return handle_.get();
}

}  // namespace ui
