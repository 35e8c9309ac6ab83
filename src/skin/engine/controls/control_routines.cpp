// The routines the control skin families share: texts, fills, focus
// rectangles, published properties, mouse forwarding, paint and erase
// handling, and the drawing of skin frames and captions.
#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "base/properties/properties.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "ui/control.h"
#include "ui/exception.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/win_control.h"

namespace skin {

namespace {

// Case-folds each wchar_t on its own with towlower, so property text such as "True" and "true"
// compare equal.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Transparent background, regular style, the shadow colour when disabled;
// the canvas's font and colours come back afterwards.
class TCaptionLook {
 public:
  // Saves font style, font colour and brush style and puts them back in the destructor, so the
  // canvas is restored even when the drawing in between throws.
  TCaptionLook(ui::TCanvas& canvas, bool enabled)
      : canvas_(canvas), style_(canvas.Font.Style()), color_(canvas.Font.Color()),
        brush_(canvas.Brush.Style) {
    canvas.Brush.Style = ui::TBrushStyle::bsClear;
    canvas.Font.SetStyle(0);
    if (!enabled) canvas.Font.SetColor(ui::clBtnShadow);
  }
  ~TCaptionLook() {
    canvas_.Font.SetStyle(style_);
    canvas_.Font.SetColor(color_);
    canvas_.Brush.Style = brush_;
  }
  TCaptionLook(const TCaptionLook&) = delete;
  TCaptionLook& operator=(const TCaptionLook&) = delete;

 private:
  ui::TCanvas& canvas_;
  ui::TFontStyles style_;
  ui::TColor color_;
  ui::TBrushStyle brush_;
};

}  // namespace

// The Unicode path sizes the buffer as length plus one for the terminator, then cuts the result to
// the count GetWindowTextW reports, so text that shrank in between is not padded with zeros.
std::wstring TSkinControl::GetWindowTextAsString(HWND window) const {
  if (Unicode) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    const int got = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), static_cast<std::size_t>(std::max(0, got)));
  }
  // The ANSI path reads into a fixed 1000-byte buffer, so at most 999 bytes come back; the last
  // byte is forced to zero in case the window filled the buffer.
  char buffer[1000] = {};
  SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  buffer[sizeof buffer - 1] = '\0';
  // The first call measures the converted length including the terminator; 0 (failure) or 1 (empty
  // text) gives an empty string. The final resize drops the terminator, e.g. "OK" gives chars 3
  // and a 2-character string.
  const int chars = MultiByteToWideChar(CP_ACP, 0, buffer, -1, nullptr, 0);
  if (chars <= 1) return {};
  std::wstring text(static_cast<std::size_t>(chars), L'\0');
  MultiByteToWideChar(CP_ACP, 0, buffer, -1, text.data(), chars);
  text.resize(static_cast<std::size_t>(chars - 1));
  return text;
}

// With save true, turns a ParentBackground that was true to False and remembers that; with save
// false, sets it back to True only if it had been true. Nothing happens when xoParentBackGround is
// set or the control has no such published property.
void TSkinControl::SwitchParentBackground(bool save) {
  if (!SkinData || (SkinData->Options & Bit(TSkinOption::xoParentBackGround))) return;
  if (!Control || !base::IsPublishedProp(Control, "ParentBackground")) return;
  try {
    if (save) {
      ParentBackgroundWasTrue = Lower(skin::GetPropAsString(Control, "ParentBackground")) == L"true";
      if (ParentBackgroundWasTrue) skin::SetPropByName(Control, "ParentBackground", L"False");
    } else if (ParentBackgroundWasTrue) {
      skin::SetPropByName(Control, "ParentBackground", L"True");
    }
  } catch (const std::exception& e) {
    // The control keeps its background as it is; the skin goes on.
    LogControlFailure(L"ParentBackground: " + ui::ExceptionMessage(e));
  }
}

void TSkinControl::FillRectColor(HDC dc, const RECT& rect, COLORREF color) {
  const ui::TOwnedBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.get());
}

void TSkinControl::FrameRectColor(HDC dc, const RECT& rect, COLORREF color) {
  const ui::TOwnedBrush brush(CreateSolidBrush(color));
  FrameRect(dc, &rect, brush.get());
}

void TSkinControl::FillFaceColor(HDC dc, const RECT& rect) const {
  FillRectColor(dc, rect, SkinData ? SkinData->Colours().ButtonFace : GetSysColor(COLOR_BTNFACE));
}

// Uses the parent's colour so the area matches what lies behind the control; with no control or no
// parent it falls back to the button face.
void TSkinControl::FillParentColor(HDC dc, const RECT& rect) const {
  if (Control && Control->Parent()) {
    FillRectColor(dc, rect, ui::ColorToRGB(Control->Parent()->Color()));
    return;
  }
  FillFaceColor(dc, rect);
}

LONG_PTR TSkinControl::GetWindowLongAW(HWND window, int index) const {
  return Unicode ? GetWindowLongPtrW(window, index) : GetWindowLongPtrA(window, index);
}

// DT_RTLREADING is added when either the control or the overlay reads right to left.
UINT TSkinControl::TextDrawFlags(UINT flags) const {
  if ((Control && Control->UseRightToLeftReading()) || (Overlay && Overlay->UseRightToLeftReading()))
    flags |= DT_RTLREADING;
  return flags;
}

// Measures the text with DT_CALCRECT, then places the box as the text is drawn: centred both ways
// and one pixel higher for DT_CENTER, flush right for DT_RIGHT, as measured otherwise. It is then
// grown 2 across and 1 down and clipped to rect. E.g. rect 100 wide, centred text 40 wide: box
// 30..70, then 28..72.
void TSkinControl::DrawTextFocusRect(HDC dc, UINT flags, const RECT& rect) const {
  RECT box = rect;
  DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &box, flags | DT_CALCRECT | DT_NOCLIP);
  const int w = Width(box);
  const int h = Height(box);
  if (flags & DT_CENTER) {
    box.left = rect.left + (Width(rect) - w) / 2;
    box.top = rect.top + (Height(rect) - h) / 2 - 1;
    box.right = box.left + w;
    box.bottom = box.top + h;
  } else if (flags & DT_RIGHT) {
    box.right = rect.right;
    box.left = rect.right - w;
  }
  InflateRect(&box, 2, 1);
  IntersectRect(&box, &box, &rect);
  DrawFocusRect(dc, &box);
}

void TSkinControl::ForwardMouseDown(const ui::TMessage& m) {
  if (!Control || !Control->OnMouseDown) return;
  POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  // Past 32768 pixels the 16-bit coordinates packed in LParam cannot hold the position, so the
  // cursor position is taken instead and mapped to client coordinates.
  if (Control->Width() > 32768 || Control->Height() > 32768) {
    GetCursorPos(&p);
    p = Control->ScreenToClient(p);
  }
  // The press is always reported as the left button, with the shift state taken from WParam.
  Control->OnMouseDown(Control, ui::TMouseButton::mbLeft, ui::KeysToShiftState(m.WParam), p.x, p.y);
}

void TSkinControl::HandlePaint(ui::TMessage& m) {
  PAINTSTRUCT ps{};
  // A WM_PAINT carrying a device context in WParam paints into it; only a null WParam leads to
  // BeginPaint and EndPaint.
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  const bool began = dc == nullptr;
  if (began) dc = BeginPaint(Handle, &ps);
  RECT r{};
  GetWindowRect(Handle, &r);
  // WindowRect keeps the window rectangle in screen coordinates, while drawing uses the same size
  // moved to origin zero.
  WindowRect = r;
  OffsetRect(&r, -r.left, -r.top);
  try {
    DrawControl(dc, r);
  } catch (...) {
    // EndPaint must pair with BeginPaint even when drawing throws, so the paint context is
    // released before the exception goes on.
    if (began) EndPaint(Handle, &ps);
    throw;
  }
  if (began) EndPaint(Handle, &ps);
}

void TSkinControl::HandleEraseBkgnd(ui::TMessage& m) {
  const HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (Control) {
    PaintParentBackground(Handle, dc);
  } else {
    RECT r{};
    GetClientRect(Handle, &r);
    FillParentColor(dc, r);
  }
  // Result 1 tells Windows the background is erased, so default erasing does not paint over it.
  m.Result = 1;
}

void TSkinControl::DrawElementFrame(HDC dc, const RECT& rect, int frameCount, int frameIndex,
                                    const TDataSkinObject* element, bool keyed) const {
  // A zero width or height still passes this test; only an inverted rectangle or a missing element
  // draws nothing.
  if (!element || rect.right < rect.left || rect.bottom < rect.top) return;
  TFrameCache& c = frameCache_;
  const int w = Width(rect), h = Height(rect);
  // The built frame is reused while element, bitmap, size, frame count and frame index all match;
  // any change rebuilds it and drops the old mask.
  if (c.element != element || c.source != element->Bitmap.get() || c.width != w || c.height != h ||
      c.count != frameCount || c.index != frameIndex || !c.picture) {
    c = TFrameCache{element, element->Bitmap.get(), w, h, frameCount, frameIndex,
                    BuildElementBitmap(rect, element->Bitmap.get(), element->Margins(), false, element->Tile != 0,
                                       frameCount, frameIndex),
                    nullptr};
  }
  if (!c.picture) return;
  // Keyed drawing (asked for, or element Trans 1) goes through a mask built once per cached
  // picture; any other drawing copies the picture opaque.
  if (keyed || element->Trans == 1) {
    if (!c.mask) c.mask = BuildKeyMask(c.picture.get(), kKeyColour, dc);
    DrawMaskedBitmap(dc, rect, c.picture.get(), c.mask.get());
    return;
  }
  const ui::TMemoryDC picture = BitmapDC(c.picture.get(), dc);
  if (picture.Valid()) BitBlt(dc, rect.left, rect.top, w, h, picture.Handle(), 0, 0, SRCCOPY);
}

// Holds one cache entry per source bitmap; a new bitmap adds an entry that stays in the list, and
// a change of size or frame rebuilds that bitmap's picture and mask.
void TSkinControl::DrawFrameKeyedKept(HDC dc, const RECT& rect, int frameCount, int frameIndex,
                                      HBITMAP bitmap) const {
  if (!bitmap || rect.right < rect.left || rect.bottom < rect.top) return;
  const int w = Width(rect), h = Height(rect);
  auto kept = std::find_if(keyedFrames_.begin(), keyedFrames_.end(),
                           [&](const TKeyedFrame& k) { return k.source == bitmap; });
  // A fresh entry has a null source, so the test below always builds it.
  if (kept == keyedFrames_.end()) kept = keyedFrames_.insert(keyedFrames_.end(), TKeyedFrame{});
  TKeyedFrame& k = *kept;
  if (k.source != bitmap || k.width != w || k.height != h || k.count != frameCount || k.index != frameIndex ||
      !k.picture || !k.mask) {
    k = TKeyedFrame{bitmap, w, h, frameCount, frameIndex, BuildStretchedFrame(bitmap, w, h, frameCount, frameIndex, dc),
                    nullptr};
    // When the stretched frame could not be built no mask is made, and nothing is drawn.
    if (k.picture) k.mask = BuildKeyMask(k.picture.get(), kKeyColor, dc);
  }
  if (k.picture && k.mask) DrawMaskedBitmap(dc, rect, k.picture.get(), k.mask.get());
}

// Lays glyph and caption out as one group: align 0 starts 3 pixels in, 1 centres, 2 ends 2 pixels
// from the right, and a start below 2 becomes 1. The glyph is drawn only with an image list, an
// index other than -1 and a glyph narrower than rect.
void TSkinControl::DrawGlyphCaption(ui::TCanvas& canvas, const RECT& rect, int align,
                                    const std::wstring& caption, int imageIndex,
                                    const ui::TImageList* images) const {
  const HDC dc = canvas.Handle();
  const TCaptionLook look(canvas, Enabled);
  const bool glyph = images && imageIndex != -1 && images->Width() < Width(rect);
  const int glyphWidth = glyph ? images->Width() : 0;
  RECT measure{0, 0, std::max(0, Width(rect) - glyphWidth), Height(rect)};
  const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS;
  canvas.DrawText(measure, caption, flags | DT_CALCRECT);
  // Text width is capped at the room left after the glyph. E.g. rect 100 wide, glyph 16, text 50:
  // group 66, centred left 17, glyph at 17 and text from 33.
  const int textWidth = std::min(Width(measure), std::max(0, Width(rect) - glyphWidth));
  const int group = glyphWidth + textWidth;
  int left = 3;
  if (align == 1) left = (Width(rect) - group) / 2;
  if (align == 2) left = Width(rect) - group - 2;
  if (left < 2) left = 1;
  left += rect.left;
  // SaveDC and RestoreDC keep the clip to rect within this call, so later drawing on the canvas is
  // not clipped.
  const int save = SaveDC(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  if (glyph)
    images->Draw(dc, left, rect.top + (Height(rect) - images->Height()) / 2, imageIndex, Enabled);
  RECT text{left + glyphWidth, rect.top + (Height(rect) - Height(measure)) / 2, rect.right,
            rect.top + (Height(rect) - Height(measure)) / 2 + Height(measure)};
  canvas.DrawText(text, caption, TextDrawFlags(flags));
  RestoreDC(dc, save);
}

void TSkinControl::DrawCaptionCentered(ui::TCanvas& canvas, const RECT& rect, UINT flags, bool enabled,
                                       const std::wstring& caption) const {
  const TCaptionLook look(canvas, enabled);
  RECT box = rect;
  canvas.DrawText(box, caption, flags | DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS);
  const int w = Width(box);
  const int h = Height(box);
  RECT target = rect;
  target.top = rect.top + (Height(rect) - h) / 2 - 1;
  target.bottom = target.top + h;
  // Horizontal centring is done only when flags is exactly DT_CENTER; otherwise the text keeps
  // rect's left and right and DrawText places it by its flags.
  if (flags == DT_CENTER) {
    target.left = rect.left + (Width(rect) - w) / 2;
    target.right = target.left + w;
  }
  canvas.DrawText(target, caption, TextDrawFlags(flags | DT_EXPANDTABS));
}

// Makes dest its own copy: a 24-bit source gets a DIB, any other depth a bitmap with the same
// planes and bits per pixel, then the pixels are blitted across. A null or unreadable source
// leaves dest empty.
void CopyBitmap(HBITMAP source, TOwnedBitmap& dest) {
  BITMAP info{};
  if (!source || !GetObjectW(source, sizeof info, &info)) {
    dest.reset();
    return;
  }
  if (info.bmBitsPixel == 24)
    dest = CreateDib24(info.bmWidth, info.bmHeight);
  else
    dest.reset(CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr));
  if (!dest) return;
  const ui::TMemoryDC from = BitmapDC(source);
  const ui::TMemoryDC to = BitmapDC(dest.get());
  if (from.Valid() && to.Valid())
    BitBlt(to.Handle(), 0, 0, info.bmWidth, info.bmHeight, from.Handle(), 0, 0, SRCCOPY);
}

void DrawFrameKeyed(HDC dc, const RECT& rect, int frameCount, int frameIndex, HBITMAP bitmap) {
  DrawSkinFrameStretched(dc, rect, bitmap, true, frameCount, frameIndex);
}

void DrawFrameKeyed(ui::TCanvas& canvas, const RECT& rect, int frameCount, int frameIndex,
                    HBITMAP bitmap) {
  DrawFrameKeyed(canvas.Handle(), rect, frameCount, frameIndex, bitmap);
}

void DrawFrameKeyedMasked(HDC dc, const RECT& rect, int frameCount, int frameIndex, HBITMAP bitmap) {
  // Builds the frame anew on each call and needs a positive width and height, unlike the cached
  // method.
  if (!bitmap || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const TOwnedBitmap frame =
      BuildElementBitmap(rect, bitmap, TMargins{}, false, false, frameCount, frameIndex);
  if (frame) DrawTransparentBitmap(dc, rect, frame.get(), kKeyColour);
}

void DrawAlignedCaption(ui::TCanvas& canvas, const RECT& rect, const std::wstring& caption,
                        ui::TAlignment alignment, bool enabled) {
  const TCaptionLook look(canvas, enabled);
  UINT flags = DT_SINGLELINE | DT_EXPANDTABS;
  if (alignment == ui::TAlignment::taRightJustify)
    flags |= DT_RIGHT;
  else if (alignment == ui::TAlignment::taCenter)
    flags |= DT_CENTER;
  RECT box = rect;
  canvas.DrawText(box, caption, flags | DT_CALCRECT);
  const int w = Width(box);
  const int h = Height(box);
  // The target is the measured size centred in rect both ways.
  RECT target{rect.left + (Width(rect) - w) / 2, rect.top + (Height(rect) - h) / 2, 0, 0};
  target.right = target.left + w;
  target.bottom = target.top + h;
  canvas.DrawText(target, caption, flags);
}

// Returns -1 for a null instance, a missing property or a non-integer one, so -1 is also what a
// property really holding -1 gives.
std::int64_t GetOrdPropByName(const base::TComponent* instance, std::string_view name) {
  if (!instance) return -1;
  const std::optional<base::TPropInfo> info = base::GetPropInfo(instance, name);
  if (!info || info->Kind != base::TTypeKind::tkInteger) return -1;
  return base::GetOrdProp(instance, name);
}

std::wstring GetPropAsString(const base::TComponent* instance, std::string_view name) {
  return base::GetPropAsString(instance, name);
}

std::wstring GetStrPropByName(const base::TComponent* instance, std::string_view name) {
  return base::GetStrProp(instance, name);
}

base::TComponent* GetObjectPropByName(const base::TComponent* instance, std::string_view name,
                                      std::string_view className) {
  const base::TObjectRef ref = base::GetObjectProp(instance, name);
  if (!ref.Component) return nullptr;
  // An empty className accepts any component; otherwise a component not inheriting from that class
  // gives null.
  return className.empty() || ref.Component->InheritsFrom(className) ? ref.Component : nullptr;
}

void SetPropByName(base::TComponent* instance, std::string_view name, const std::wstring& value) {
  const std::optional<base::TPropInfo> info = base::GetPropInfo(instance, name);
  if (!info) return;
  // Only enumeration, boolean, integer and string properties are written; any other kind, or a
  // missing property, is left as it is without error.
  switch (info->Kind) {
    case base::TTypeKind::tkEnumeration:
    case base::TTypeKind::tkBoolean:
    case base::TTypeKind::tkInteger:
    case base::TTypeKind::tkString:
      base::SetPropByName(instance, name, value);
      break;
    default:
      break;
  }
}

}  // namespace skin
