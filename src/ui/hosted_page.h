// A form shown as a page inside a scrolling page area (a TScrollPanel): it
// tells the area the smallest size at which every one of its controls shows,
// and keeps room free at the foot of its left column when the window that
// hosts it shows something there.
#pragma once

#include <windows.h>

#include <algorithm>

#include "ui/control.h"
#include "ui/win_control.h"

namespace ui {

class IHostedPage {
 public:
  virtual ~IHostedPage() = default;
  // Room kept free at the bottom left corner of the page: the left column
  // is at least room.cx wide and ends room.cy above the page's bottom.
  virtual void SetFootRoom(SIZE room) = 0;
  // The smallest client size that shows every control, the foot room included.
  virtual SIZE MinClientSize() = 0;
};

// The foot room of a page whose left column is one control, applied around
// the page's own alignment: the column is widened before it, shortened after.
class TFootRoom {
 public:
  // False when the room is what it was (nothing to lay out again).
  bool Change(SIZE room) {
    if (room.cx == room_.cx && room.cy == room_.cy) return false;
    room_ = room;
    return true;
  }
  SIZE Room() const { return room_; }
  void Widen(TControl& column) const {
    if (column.Width() < room_.cx) column.SetWidth(room_.cx);
  }
  void Shorten(TControl& column, int clientHeight) const {
    if (room_.cy > 0) column.SetHeight(std::max(0, clientHeight - static_cast<int>(room_.cy)));
  }
  // The page's SetFootRoom: takes the room and lays the page out again when
  // it changed.
  void Apply(TWinControl& page, SIZE room) {
    if (Change(room)) page.Realign();
  }
  // The page's AlignControls: `align` (the page's own alignment) runs with
  // the column widened before it and shortened to the page after it.
  template <class TAlign>
  void AlignBeside(const TControl& page, TControl& column, TAlign&& align) const {
    Widen(column);
    align();
    Shorten(column, page.ClientHeight());
  }

 private:
  SIZE room_{0, 0};
};

}  // namespace ui
