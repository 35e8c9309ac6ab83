// Date-time pickers: the skin's frame around the field, and a small arrow
// button of the skin's combo arrow laid over the picker's drop-down button
// (a press on it opens the picker's calendar as a press on the picker would).
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

class TSkinDateTime;

class TArrowButton {
 public:
  TArrowButton(TSkinDateTime* skinControl, HWND picker);
  ~TArrowButton();
  TArrowButton(const TArrowButton&) = delete;
  TArrowButton& operator=(const TArrowButton&) = delete;

  // Back over the picker's button after the picker changed size.
  void Place();
  HWND Window() const { return window_; }

  int ArrowSize = 0;
  TSkinDateTime* SkinControl = nullptr;
  HWND PickerHandle = nullptr;
  bool Hot = false;

 private:
  static LRESULT CALLBACK ButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc);
  HWND window_ = nullptr;
  bool trackingLeave_ = false;
};

class TSkinDateTime : public TSkinControl {
  SMS_CLASS(TSkinDateTime, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinDateTime() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
  void RestoreControl() override;

  TArrowButton* Arrow = nullptr;
};

void RegisterDateTimeFamily();

}  // namespace skin
