// What a scroll panel last showed of its bar: the bar's rectangle, thumb and
// state (the whole bar's; its parts' states, such as a page area reported
// empty at an end, are not drawn) as the system reports them, the target's enabled state, the part
// under the cursor and the skin picture the bar is drawn from. A control's
// repaint need not paint its panels again while this stands unchanged.
#pragma once

#include <windows.h>

#include "skin/engine/controls/scroll_panel.h"
#include "skin/engine/skin_data.h"

namespace skin {

struct TScrollBarView {
  bool Valid = false;
  RECT Bar{};
  int ThumbTop = 0, ThumbBottom = 0;
  DWORD State = 0;
  bool Enabled = false;
  int HotPart = kPartNone;
  bool Tracking = false;
  HBITMAP Strip = nullptr;

  bool operator==(const TScrollBarView& o) const {
    if (Valid != o.Valid || !EqualRect(&Bar, &o.Bar) || ThumbTop != o.ThumbTop || ThumbBottom != o.ThumbBottom ||
        Enabled != o.Enabled || HotPart != o.HotPart || Tracking != o.Tracking || Strip != o.Strip)
      return false;
    return State == o.State;
  }
};

// The view of `bar` as it stands now; not Valid when the bar cannot be read.
inline TScrollBarView ReadScrollBarView(const TWScrollbar& bar, const TSkinData* data) {
  TScrollBarView v;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!bar.Target || !GetScrollBarInfo(bar.Target, bar.Vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info)) return v;
  v.Valid = true;
  v.Bar = info.rcScrollBar;
  v.ThumbTop = info.xyThumbTop;
  v.ThumbBottom = info.xyThumbBottom;
  v.State = info.rgstate[0];
  v.Enabled = IsWindowEnabled(bar.Target) != FALSE;
  v.HotPart = bar.HotPart;
  v.Tracking = bar.Tracking;
  const TDataSkinObject* strip = data ? data->Element(TElementSlot::Scrollbar) : nullptr;
  v.Strip = strip ? strip->Bitmap.get() : nullptr;
  return v;
}

}  // namespace skin
