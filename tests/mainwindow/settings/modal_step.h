// Runs a test's step inside a dialog's modal loop: a thread timer fires from
// that loop's message pump once the dialog is up and modal, and the step
// drives it (its controls, its buttons) and ends it. A step that stops on a
// fatal failure cancels the dialog, and a dialog still up a few seconds
// after its step is a failure and is cancelled: the test ends instead of
// hanging.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "ui/forms.h"

namespace settings_test {

class ModalStep {
 public:
  // `dialog` finds the dialog (it may not exist before the command makes it).
  ModalStep(std::function<ui::TCustomForm*()> dialog, std::function<void(ui::TCustomForm&)> step) {
    Pending() = {std::move(dialog), std::move(step), false, 0};
    SetTimer(nullptr, 0, 20, &ModalStep::Tick);
  }
  ~ModalStep() { Pending() = {}; }
  ModalStep(const ModalStep&) = delete;
  ModalStep& operator=(const ModalStep&) = delete;

  // True once the step ran.
  static bool Ran() { return Pending().ran; }

 private:
  struct State {
    std::function<ui::TCustomForm*()> dialog;
    std::function<void(ui::TCustomForm&)> step;
    bool ran = false;
    UINT_PTR watchdog = 0;  // the timer watching this step's dialog
  };
  static State& Pending() {
    static State state;
    return state;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    State& s = Pending();
    if (!s.dialog || s.ran) {
      KillTimer(nullptr, id);
      return;
    }
    ui::TCustomForm* form = s.dialog();
    if (!form || !form->Modal() || !IsWindowVisible(form->Handle())) return;
    KillTimer(nullptr, id);
    s.ran = true;
    s.step(*form);
    if (::testing::Test::HasFatalFailure() && form->Modal()) form->ModalResult = ui::mrCancel;
    // The dialog has a few seconds to go; the watchdog ends it otherwise.
    s.watchdog = SetTimer(nullptr, 0, 3000, &ModalStep::Watchdog);
  }
  static void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    State& s = Pending();
    if (id != s.watchdog) return;  // a step of an earlier dialog
    ui::TCustomForm* form = s.dialog ? s.dialog() : nullptr;
    if (!form || !form->Modal()) return;
    ADD_FAILURE() << "the step left the dialog up";
    // Even a dialog that refuses every close goes.
    form->OnCloseQuery = nullptr;
    form->OnClose = nullptr;
    form->ModalResult = ui::mrCancel;
  }
};

// A real click on a button: the control's own window gets BM_CLICK.
inline void Click(ui::TWinControl& button) { SendMessageW(button.Handle(), BM_CLICK, 0, 0); }

}  // namespace settings_test
