/*
 * Skins a track bar through NM_CUSTOMDRAW. BeforeMessage hands notifications to CustomDraw, which
 * asks for item-level drawing at prepaint and then replaces the thumb and channel with DrawThumb
 * and DrawChannel. Other items are left to the control. Orientation is read from the TBS_VERT
 * style on each call and picks the standing or lying pictures. The channel picture is drawn in
 * three slices, so its end margins keep their size while the middle stretches.
 */
#include "skin/engine/controls/track_bar_skin.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/engine/controls/control_families.h"
#include "skin/gdi/gdi_handles.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/messages.h"

namespace skin {

namespace {

// Returns a zeroed BITMAP for a null handle or a failed GetObjectW, so every size reads as 0.
BITMAP SizeOf(HBITMAP bitmap) {
  BITMAP bm{};
  if (bitmap) GetObjectW(bitmap, sizeof bm, &bm);
  return bm;
}

// The picture in three slices along its length: the two margins kept, the
// middle stretched over the rest of `target`.
void DrawSlices(HDC dc, const RECT& target, HDC source, int sourceWidth, int sourceHeight, int first, int last,
                bool vertical) {
  SetStretchBltMode(dc, COLORONCOLOR);
  if (!vertical) {
    // Clamping keeps both margins within the source. For example, source width 20, first 15 and
    // last 10 give last 5 and a source middle of width 0.
    first = std::clamp(first, 0, sourceWidth);
    last = std::clamp(last, 0, sourceWidth - first);
    // The middle never goes negative. A target shorter than both margins still gets both end
    // slices at full size, and they overlap.
    const int h = ui::RectHeight(target), mid = std::max(0, ui::RectWidth(target) - first - last);
    StretchBlt(dc, target.left, target.top, first, h, source, 0, 0, first, sourceHeight, SRCCOPY);
    StretchBlt(dc, target.left + first, target.top, mid, h, source, first, 0, sourceWidth - first - last,
               sourceHeight, SRCCOPY);
    StretchBlt(dc, target.right - last, target.top, last, h, source, sourceWidth - last, 0, last, sourceHeight,
               SRCCOPY);
    return;
  }
  first = std::clamp(first, 0, sourceHeight);
  last = std::clamp(last, 0, sourceHeight - first);
  const int w = ui::RectWidth(target), mid = std::max(0, ui::RectHeight(target) - first - last);
  StretchBlt(dc, target.left, target.top, w, first, source, 0, 0, sourceWidth, first, SRCCOPY);
  StretchBlt(dc, target.left, target.top + first, w, mid, source, 0, first, sourceWidth,
             sourceHeight - first - last, SRCCOPY);
  StretchBlt(dc, target.left, target.bottom - last, w, last, source, 0, sourceHeight - last, sourceWidth, last,
             SRCCOPY);
}

}  // namespace

// Reports false when there is no window.
bool TSkinTrackBar::Vertical() const { return Handle && (GetWindowLongAW(Handle, GWL_STYLE) & TBS_VERT) != 0; }

RECT TSkinTrackBar::ChannelRect() const {
  RECT channel{};
  if (!Handle) return channel;
  SendMessageW(Handle, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // A standing bar's channel may come back lying down.
  if (Vertical() && ui::RectWidth(channel) > ui::RectHeight(channel))
    channel = RECT{channel.top, channel.left, channel.bottom, channel.right};
  return channel;
}

void TSkinTrackBar::DrawChannel(HDC dc, const RECT& channel) const {
  if (!Handle || !SkinData) return;
  const bool vertical = Vertical();
  const TDataSkinObject* vert = SkinData->Element(TElementSlot::TrackVert);
  const TDataSkinObject* horz = SkinData->Element(TElementSlot::Track);
  // A standing bar without a TrackVert picture falls through to the horizontal Track picture.
  if (vertical && vert && vert->Bitmap) {
    const BITMAP bm = SizeOf(vert->Bitmap.get());
    RECT r = channel;
    // A narrower picture is centred across the channel: a channel 10 wide and a picture 4 wide
    // give left + 3 and width 4. A wider picture keeps the channel's width and is squeezed into
    // it.
    if (bm.bmWidth < ui::RectWidth(channel)) {
      r.left = channel.left + (ui::RectWidth(channel) - bm.bmWidth) / 2;
      r.right = r.left + bm.bmWidth;
    }
    const ui::TMemoryDC source = BitmapDC(vert->Bitmap.get(), dc);
    if (source.Valid())
      DrawSlices(dc, r, source.Handle(), bm.bmWidth, bm.bmHeight, vert->Top, vert->Bottom, true);
    return;
  }
  if (!horz || !horz->Bitmap) return;
  const BITMAP bm = SizeOf(horz->Bitmap.get());
  RECT r = channel;
  if (bm.bmHeight < ui::RectHeight(channel)) {
    r.top = channel.top + (ui::RectHeight(channel) - bm.bmHeight) / 2;
    r.bottom = r.top + bm.bmHeight;
  }
  const ui::TMemoryDC source = BitmapDC(horz->Bitmap.get(), dc);
  if (source.Valid()) DrawSlices(dc, r, source.Handle(), bm.bmWidth, bm.bmHeight, horz->Left, horz->Right, false);
}

void TSkinTrackBar::DrawThumb(HDC dc) const {
  if (!Handle) return;
  RECT thumb{};
  SendMessageW(Handle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const TDataSkinObject* e =
      SkinData ? SkinData->Element(Vertical() ? TElementSlot::ThumbVert : TElementSlot::ThumbHorz) : nullptr;
  if (e && e->Bitmap) {
    DrawFrameKeyed(dc, thumb, kTrackThumbFrames, kTrackThumbFrame, e->Bitmap.get());
    return;
  }
  // Without a thumb picture, only a hollow outline in the button shadow colour is drawn. The
  // scoped selections put the old pen and brush back when they go out of scope.
  const ui::TOwnedPen pen(CreatePen(
      PS_SOLID, 1, SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonShadow) : GetSysColor(COLOR_BTNSHADOW)));
  const ui::TSelectedObject selectPen(dc, pen.get());
  const ui::TSelectedObject selectBrush(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, thumb.left, thumb.top, thumb.right, thumb.bottom);
}

bool TSkinTrackBar::CustomDraw(ui::TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  // Anything that is not a custom-draw notification returns false, so BeforeMessage passes it on
  // to the base class.
  if (!header || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return false;
  const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(m.LParam);
  switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
      // This asks the control for a notification for each part, so the thumb and channel stages
      // that follow arrive here.
      m.Result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT:
      if (draw->dwItemSpec == TBCD_THUMB) {
        DrawThumb(draw->hdc);
        m.Result = CDRF_SKIPDEFAULT;
      } else if (draw->dwItemSpec == TBCD_CHANNEL) {
        // An empty rectangle from the control is replaced by the channel it reports.
        DrawChannel(draw->hdc, IsRectEmpty(&draw->rc) ? ChannelRect() : draw->rc);
        m.Result = CDRF_SKIPDEFAULT;
      } else {
        m.Result = CDRF_DODEFAULT;
      }
      break;
    default:
      m.Result = CDRF_DODEFAULT;
      break;
  }
  return true;
}

bool TSkinTrackBar::BeforeMessage(ui::TMessage& m) {
  // A handled custom-draw notification stops here and does not reach the base class.
  if ((m.Msg == WM_NOTIFY || m.Msg == ui::CN_NOTIFY) && CustomDraw(m)) return false;
  return TSkinControl::BeforeMessage(m);
}

void TSkinTrackBar::SkinChanged() {
  TSkinControl::SkinChanged();
  // The control draws again (with the new pictures) as the focus comes and
  // goes back.
  if (!Handle) return;
  const HWND had = GetFocus();
  // If no window had the focus, the focus stays on the track bar.
  SetFocus(Handle);
  if (had) SetFocus(had);
}

void RegisterTrackBarFamily() { RegisterControlFamily("TSkinTrackBar", StandardCreator<TSkinTrackBar>()); }

}  // namespace skin
