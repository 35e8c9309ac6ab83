// Per-object window procedures for control skins on raw windows. Each
// installed procedure is a distinct function bound to one control skin, so
// two skins stacked on one window (or a procedure another module installed
// above ours) never mistake one for the other. When its control skin goes
// while someone else's procedure still calls it, the procedure stays bound
// to the window and only passes messages on, until the window is destroyed.
#pragma once

#include <windows.h>

#include <cstddef>

namespace skin {

class TSkinControl;

class TRawWindowProc {
 public:
  // Binds a free procedure to `control` on `window` and installs it (W or A
  // form by `unicode`); null when every procedure is taken. `previous`
  // receives the window's former procedure.
  static TRawWindowProc* Install(TSkinControl* control, HWND window, bool unicode, WNDPROC& previous);
  // Takes the procedure off the window when it is still the window's; else
  // leaves it forwarding to the former procedure. The object must not be
  // used afterwards.
  static void Release(TRawWindowProc* proc);

  WNDPROC Procedure() const;
  // Procedures bound now (forwarding ones included), for tests.
  static std::size_t InUse();
  // How many raw windows can carry a control skin at once.
  static std::size_t Capacity();

  // Public for the procedures; not for callers.
  static LRESULT Dispatch(std::size_t slot, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  TSkinControl* control_ = nullptr;
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  bool unicode_ = true;
  bool used_ = false;
  std::size_t slot_ = 0;
};

}  // namespace skin
