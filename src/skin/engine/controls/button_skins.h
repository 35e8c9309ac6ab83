// The button skins: push buttons (and raw Button windows), glyph buttons,
// drop-down menu buttons and windowless speed buttons, drawn from the skin's
// Buttons strip (1 normal, 2 pressed, 3 disabled, 4 hot, 5 focused) into an
// off-screen bitmap that is copied to the button in one piece.
#pragma once

#include <windows.h>

#include <string>

#include "skin/engine/controls/button_rules.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/gdi/gdi_handles.h"

namespace skin {

class TSkinButton : public TSkinControl {
  SMS_CLASS(TSkinButton, TSkinControl)
 public:
  explicit TSkinButton(base::TComponent* owner);

  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  // Hides the button for 100 ms (a timer shows it again), or shows it now.
  void SetFlickerGuard(bool hide);

  // Paint the parent's background under the button instead of the face
  // colour (Tag 5555 or xoTransparent).
  bool ParentBack = false;
  bool Hidden = false;

 protected:
  // The Buttons element with a picture, or null.
  const TDataSkinButton* ButtonsElement() const;
  TButtonState ReadState();
  // The work bitmap at the size, its DC ready; background drawn.
  HDC BeginWork(const RECT& rect);
  void EndWork(HDC target, const RECT& rect);
  // Font and text colour of the caption for the frame.
  void SelectCaptionLook(HDC dc, int frame);
  // The focus rectangle around `text` laid out in `box` with `flags`.
  void FocusAround(HDC dc, const std::wstring& text, const RECT& box, UINT flags);
  std::wstring CaptionText() const;
  void Click();

  TOwnedBitmap WorkBitmap;
  ui::TMemoryDC workDC_;
  HGDIOBJ oldFont_ = nullptr;
};

class TSkinBitButton : public TSkinButton {
  SMS_CLASS(TSkinBitButton, TSkinButton)
 public:
  using TSkinButton::TSkinButton;
  void DrawControl(HDC dc, const RECT& rect) override;

  // Empty: the control's Glyph strip; otherwise the published graphic of
  // that name, drawn at its own size.
  std::wstring GlyphProperty;

 protected:
  // Glyph and caption laid out and drawn into the work DC.
  void DrawGlyphAndCaption(HDC dc, const RECT& client, int buttonFrame, const TButtonState& state,
                           bool speed);
};

class TSkinSpeedButton : public TSkinBitButton {
  SMS_CLASS(TSkinSpeedButton, TSkinBitButton)
 public:
  using TSkinBitButton::TSkinBitButton;
  ~TSkinSpeedButton() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void PaintWindow(HDC dc) override;
  void DrawSpeedButton(HDC dc, const RECT& rect);

  bool Painting = false;
};

class TSkinMenuButton : public TSkinButton {
  SMS_CLASS(TSkinMenuButton, TSkinButton)
 public:
  using TSkinButton::TSkinButton;
  void DrawControl(HDC dc, const RECT& rect) override;
};

// Makes the button, check-box and radio-button families known to control
// assignment.
void RegisterButtonFamilies();

}  // namespace skin
