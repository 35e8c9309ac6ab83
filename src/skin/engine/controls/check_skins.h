// The check-box and radio-button skins: the control keeps its behaviour, the
// skin paints the mark from the Buttons element's CheckButton or RadioButton
// strip (four frames, or twelve in four rows) and the caption beside it.
// TSkinObjImage hands controls that draw their own glyphs a strip cut from
// the skin instead, without hooking their window.
#pragma once

#include <windows.h>

#include "skin/engine/controls/button_rules.h"
#include "skin/engine/controls/skin_control.h"

namespace skin {

class TSkinCheckBox : public TSkinControl {
  SMS_CLASS(TSkinCheckBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // The skin has a CheckButton strip (kept in the base's NoForward field).
  bool HasMarkImage() const { return NoForward != 0; }
  // The last BM_SETCHECK's WParam + 1 (0 until one arrives).
  int CheckState = 0;
  bool ParentBack = false;
};

class TSkinRadioButton : public TSkinControl {
  SMS_CLASS(TSkinRadioButton, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // The skin has a RadioButton strip (kept in the base's NoForward field).
  bool HasMarkImage() const { return NoForward != 0; }
  bool ParentBack = false;
};

class TSkinObjImage : public TSkinControl {
  SMS_CLASS(TSkinObjImage, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void SkinChanged() override;
  void RestoreControl() override;
  void ApplyGlyphs();

  // 1 check-group item, 2 radio-group item, 3 a control with Properties.Glyph.
  int GlyphKind = 0;
};

}  // namespace skin
