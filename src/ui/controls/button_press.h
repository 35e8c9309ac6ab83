// TButtonPress: the left-button press of a windowless push button (the speed
// button and the tool button). A press sinks the button and draws it at
// once; its release lifts it, and a release over the button is a click.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/messages.h"
#include "ui/win_control.h"

namespace ui {

class TButtonPress {
 public:
  // Pressed by the mouse right now (the button is drawn sunk).
  bool Pressed() const { return pressed_; }

  // Feeds a message of `button` to the press, before the button handles it.
  // WM_LBUTTONDOWN and WM_LBUTTONDBLCLK press the button when `canPress`;
  // the caller then passes them on as usual (false). The WM_LBUTTONUP that
  // ends a press is handled here in full (true): it goes on through
  // `inherited`, the button is drawn again and, released over the button,
  // `released` runs (the button's click).
  bool Handle(TGraphicControl& button, TMessage& m, bool canPress, const TWndMethod& inherited,
              const std::function<void()>& released) {
    switch (m.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (canPress) {
          pressed_ = true;
          button.Repaint();
        }
        return false;
      case WM_LBUTTONUP: {
        if (!pressed_) return false;
        pressed_ = false;
        const bool inside = button.MouseMessageInside(m);
        inherited(m);
        button.Invalidate();
        if (inside) released();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  bool pressed_ = false;
};

}  // namespace ui
