// TScrollPanel: a panel whose aligned content keeps a smallest size. When the
// panel is smaller than that, scroll bars appear and the content scrolls
// under them (bars, wheel, or ScrollInView); when it is larger, the content
// fills it as aligned content always does.
#pragma once

#include <functional>

#include "ui/controls/ext_ctrls.h"

namespace ui {

class TScrollPanel : public TPanel {
  SMS_CLASS(TScrollPanel, TPanel)
 public:
  explicit TScrollPanel(TComponent* owner);

  // The smallest size of the aligned content, asked at every layout; unset
  // or {0, 0}: the content simply fills the panel.
  std::function<SIZE()> ContentMinSize;
  // Runs after the content moved: scrolled, or laid out for a new size.
  TNotifyEvent OnScroll;

  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  // Scrolls to the position, kept inside the range.
  void ScrollTo(int x, int y);
  // Scrolls as little as needed for the control (any control inside the
  // panel) to show whole, or from its top left corner when it is larger.
  void ScrollInView(const TControl& control);
  // How far the bottom of the content lies below the bottom of the panel's
  // inner area: what is scrolled away below, less the height of a
  // horizontal scroll bar when one shows.
  int ContentBelow() const { return contentBelow_; }

 protected:
  void AlignControls(RECT& rect) override;
  void WndProc(TMessage& message) override;

 private:
  void Scrolled(int bar, int code);
  int scrollX_ = 0, scrollY_ = 0;
  int contentW_ = 0, contentH_ = 0, viewW_ = 0, viewH_ = 0;
  int contentBelow_ = 0;
};

}  // namespace ui
