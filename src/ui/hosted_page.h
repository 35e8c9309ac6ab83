// A form shown as a page inside a scrolling page area (a TScrollPanel): it
// tells the area the smallest size at which every one of its controls shows,
// and keeps room free at the foot of its left column when the window that
// hosts it shows something there.
#pragma once

#include <windows.h>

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

}  // namespace ui
