// Input fields and bars: combo boxes (their drop-down button and border),
// bordered edits, progress bars and size grips painted from the skin.
#pragma once

#include <windows.h>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// The frame of the combo-box button for its state: 1 normal, 4 focused or
// hot, 2 pressed, 3 disabled (the later rule wins).
int ComboButtonFrame(bool focused, bool pressed, bool hot, bool enabled);

// The filled length of a progress bar: inner length scaled by position over
// the upper limit (nothing for an empty range).
int ProgressFill(int innerLength, int position, int high);

class TSkinComBox : public TSkinControl {
  SMS_CLASS(TSkinComBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinComBox() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  LONG_PTR ComboStyle = 0;
  // The skin of a drop-down list's scroll bar (the form skin frees it with
  // the other raw windows' skins).
  TSkinControl* ListScrollbar = nullptr;
  HWND ListWindow = nullptr;
  HWND EditWindow = nullptr;
  // The button in window coordinates, as last drawn.
  RECT ButtonRect{};

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  void ReadLists();
  // Inside the box's own WM_PAINT (which ends by drawing the skin).
  int painting_ = 0;
};

class TSkinEdit : public TSkinControl {
  SMS_CLASS(TSkinEdit, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

 private:
  void DrawBorder(HDC dc);
};

class TSkinProgress : public TSkinControl {
  SMS_CLASS(TSkinProgress, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
};

class TSkinSizer : public TSkinControl {
  SMS_CLASS(TSkinSizer, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void DrawControl(HDC dc, const RECT& rect) override;
};

void RegisterFieldFamilies();

}  // namespace skin
