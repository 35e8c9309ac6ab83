/*
 * Paints header controls from the skin's Headerbar picture into an off-screen bitmap, then copies
 * it in one blit. The header's own painting and erasing are taken over only while that picture
 * exists. DrawControl records each item's rectangle in ItemRects. AfterMessage tests mouse moves
 * against those rectangles to choose HotItem and repaint, so hot tracking depends on the last
 * paint. A mouse leave clears the hot item.
 */
#include "skin/engine/controls/header_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "skin/engine/controls/control_families.h"
#include "skin/gdi/draw_routines.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

// The item's alignment as DrawGlyphCaption takes it: 0 left, 1 centre,
// 2 right.
int AlignOf(int format) {
  // Only the justify bits count. Left, or any unmatched value, gives 0.
  switch (format & HDF_JUSTIFYMASK) {
    case HDF_CENTER:
      return 1;
    case HDF_RIGHT:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

const TDataSkinObject* TSkinHeader::Headerbar() const {
  // Null when there is no skin data, no element, or an element without a bitmap.
  const TDataSkinObject* e = SkinData ? SkinData->Element(TElementSlot::Headerbar) : nullptr;
  return e && e->Bitmap ? e : nullptr;
}

void TSkinHeader::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                              ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  // No item is hot until the mouse moves over one.
  HotItem = -1;
}

void TSkinHeader::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm, ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  // Same reset on the path that skins an existing window handle.
  HotItem = -1;
}

bool TSkinHeader::BeforeMessage(ui::TMessage& m) {
  // A skin without a Headerbar picture leaves the header its own painting.
  if (m.Msg == WM_PAINT && Headerbar()) {
    HandlePaint(m);
    m.Result = 0;
    return false;
  }
  if (m.Msg == WM_ERASEBKGND && Headerbar()) {
    m.Result = 1;
    return false;
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinHeader::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      // The first rectangle containing the point wins. A point outside all of them gives -1.
      const POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
      int hot = -1;
      for (std::size_t i = 0; i < ItemRects.size(); ++i)
        if (PtInRect(&ItemRects[i], p)) {
          hot = static_cast<int>(i);
          break;
        }
      if (hot != HotItem) {
        HotItem = hot;
        RepaintSkin();
      }
      // Leave tracking is requested on every move so WM_MOUSELEAVE arrives.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle, 0};
      TrackMouseEvent(&track);
      break;
    }
    case WM_MOUSELEAVE:
      // Repaints even when no item was hot.
      HotItem = -1;
      RepaintSkin();
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinHeader::DrawControl(HDC dc, const RECT& rect) {
  const TDataSkinObject* bar = Headerbar();
  if (!bar || !Handle) return;
  const int width = ui::RectWidth(rect), height = ui::RectHeight(rect);
  if (width <= 0 || height <= 0) return;
  const int frames = std::max(bar->Frame, 1);
  TOwnedBitmap work = CreateDib24(width, height);
  if (!work) return;
  const ui::TMemoryDC w = BitmapDC(work.get(), dc);
  if (!w.Valid()) return;
  const HDC wdc = w.Handle();
  {
    ui::TCanvas canvas(wdc);
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(Handle, WM_GETFONT, 0, 0))) {
      LOGFONTW lf{};
      if (GetObjectW(font, sizeof lf, &lf)) canvas.Font.AssignLogFont(lf);
    }
    canvas.Font.SetColor(SkinData ? static_cast<ui::TColor>(SkinData->Colours().ButtonText)
                                  : static_cast<ui::TColor>(GetSysColor(COLOR_BTNTEXT)));
    canvas.Brush.Style = ui::TBrushStyle::bsClear;
    // Refreshed at every paint from the window's own state.
    Enabled = IsWindowEnabled(Handle) != FALSE;
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(Handle, HDM_GETIMAGELIST, 0, 0));
    int imageWidth = 0, imageHeight = 0;
    if (images) ImageList_GetIconSize(images, &imageWidth, &imageHeight);
    // HDM_GETITEMCOUNT answers -1 on failure, which the clamp turns into no items.
    const int count = std::max(0, static_cast<int>(SendMessageW(Handle, HDM_GETITEMCOUNT, 0, 0)));
    ItemRects.assign(static_cast<std::size_t>(count), RECT{});
    int right = 0;
    for (int i = 0; i < count; ++i) {
      RECT& r = ItemRects[static_cast<std::size_t>(i)];
      SendMessageW(Handle, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      // Tracks the furthest item edge, so the space after the last item can be filled below.
      right = std::max(right, static_cast<int>(r.right));
      // Room for 200 characters plus the terminator. Longer titles arrive cut.
      std::array<wchar_t, 201> text{};
      HDITEMW item{};
      item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
      item.pszText = text.data();
      item.cchTextMax = static_cast<int>(text.size());
      SendMessageW(Handle, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      // Items of zero width are recorded but not drawn.
      if (ui::RectWidth(r) <= 0) continue;
      DrawElementFrame(wdc, r, frames, i == HotItem ? kHeaderHotFrame : kHeaderNormalFrame, bar);
      RECT caption = r;
      // With 16-pixel images, an item must be wider than 20 pixels to show its glyph.
      const bool glyph = images && (item.fmt & HDF_IMAGE) && item.iImage >= 0 && imageWidth + 4 < ui::RectWidth(r);
      if (glyph) {
        ImageList_Draw(images, item.iImage, wdc, r.left + 3, r.top + (ui::RectHeight(r) - imageHeight) / 2,
                       ILD_TRANSPARENT);
        caption.left += imageWidth + 3;
      }
      DrawGlyphCaption(canvas, caption, AlignOf(item.fmt), std::wstring(text.data()), -1, nullptr);
    }
    // Worked example: items ending at 300 in a 400-wide header get a normal frame over 300..400.
    if (right < width) DrawElementFrame(wdc, RECT{right, 0, width, height}, frames, kHeaderNormalFrame, bar);
  }
  // Copied only after the canvas's scope has closed.
  BitBlt(dc, rect.left, rect.top, width, height, wdc, 0, 0, SRCCOPY);
}

void RegisterHeaderFamily() { RegisterControlFamily("TSkinHeader", StandardCreator<TSkinHeader>()); }

}  // namespace skin
