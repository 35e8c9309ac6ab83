// TSkinForm: the skin of one top-level window, dialog or MDI child. It
// replaces the window's procedure (and hooks a framework form), sizes
// the client area to the skin's frame, paints border, caption strip, caption
// buttons and menu line from the skin's pictures, answers hit tests and
// caption clicks, shapes the window by the skin's transparent colour, and
// gives everything back on Unhook or when the window is destroyed.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/engine/forms/caption_button.h"
#include "skin/engine/forms/form_kinds.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/gdi_handles.h"
#include "ui/messages.h"
#include "ui/control.h"
#include "ui/window_hook.h"

namespace ui {
class TCanvas;
class TWinControl;
class TCustomForm;
class TTimer;
}  // namespace ui

namespace skin {

class TSkinManage;
class TSkinControl;

// Skin states of a form skin.
enum TSkinFormState : int {
  kStateAttached = 0,   // waiting for WM_SKINSTART
  kStateRunning = 1,
  kStateChanging = 3,   // a skin change is being applied
  kStateDestroying = 4, // inside WM_NCDESTROY
  kStateFitting = 5,    // the first fit to the skin frame
  kStateDestroyed = 6,  // the window is gone; the manager frees the object
};

// Window-button flags.
enum : int { kBtnMaximize = 1, kBtnMinimize = 2, kBtnSysMenu = 8, kBtnNativeCaptionRemoved = 16 };

class TSkinForm {
 public:
  TSkinForm(TSkinManage* manager, HWND window);
  ~TSkinForm();
  TSkinForm(const TSkinForm&) = delete;
  TSkinForm& operator=(const TSkinForm&) = delete;

  // Framework forms: the form is hooked too (a ui::TWindowHook).
  void HookForm(TSkinData* skinData, ui::TWinControl* form);
  // Windows without a framework form.
  void AttachWindow(TSkinData* skinData);

  void Unhook();
  void ReleaseHooks();
  void FreeSkinObjects();
  void UpdateSkin();
  // Gives the window's controls their control skins: a framework form's
  // controls, or a raw window's child windows.
  void SkinControls();
  // Skins the controls of a form placed inside this window with this
  // window's skin; the control skins are listed here.
  void SkinNestedForm(ui::TCustomForm* childForm);
  // Skins one raw window of this one (size grips made later, too).
  void SkinNativeWindow(HWND window);
  bool FrameSkinning() const { return frameSkinning_; }

  // The control skins of this window (their controls own them).
  // AddControl returns true when the skin was listed already.
  bool AddControl(TSkinControl* controlSkin);
  void RemoveControl(TSkinControl* controlSkin);
  // Frees the control skins whose windows are gone.
  void SweepControls();
  // Restores every control skin whose window lives, and frees them all.
  void FreeSkinControls();
  const std::vector<TSkinControl*>& SkinControlList() const { return skinControls_; }
  TSkinControl* FindSkinControl(HWND window) const;
  // The scratch canvas handed to every control skin's set-up.
  ui::TCanvas* ControlCanvas() const { return controlCanvas_.get(); }
  // The control skin under the mouse (windows without a framework form):
  // it is told when the mouse has left it.
  void SetHotControl(TSkinControl* controlSkin) { hotControl_ = controlSkin; }
  TSkinControl* HotControl() const { return hotControl_; }
  void FitToSkinFrame(bool useClient);
  void UpdateRegion();
  void ClearRegion();
  void FrameChanged();
  void SetCaptionStyle(bool on);
  // Paints the frame into `dc`, or into the window DC when dc is null.
  void PaintFrame(HDC dc);

  HWND Window() const { return window_; }
  TSkinData* SkinData() const { return skinData_; }
  int State() const { return state_; }
  ui::TWinControl* Form() const { return form_; }
  bool Attached() const { return attached_; }
  int LeftWidth() const { return leftWidth_; }
  int TopHeight() const { return topHeight_; }
  int RightWidth() const { return rightWidth_; }
  int BottomHeight() const { return bottomHeight_; }
  int MenuHeight() const { return menuHeight_; }
  TBorderKind BorderKind() const { return borderKind_; }
  TShowState ShowState() const { return showState_; }
  const std::vector<std::unique_ptr<TWinSysButton>>& Buttons() const { return buttons_; }
  // The live GDI objects this skin holds now (caption and icon bitmaps, the
  // caption font, the region it owns).
  int GdiObjectCount() const;

  // The replaced window procedure's body (public for the thunk), and the
  // framework form's hook (public for the hook's handler).
  void WndProc(ui::TMessage& m);
  void FormWindowProc(ui::TMessage& m, const ui::THookNext& next);

 private:
  friend class TSkinFormFrame;
  void Attach(TSkinData* skinData);
  void Previous(ui::TMessage& m);
  bool Stage2(ui::TMessage& m);
  void Stage3(ui::TMessage& m, bool passOn);
  void StartSkinning();
  void ReadShowState();
  void NcCalcSize(ui::TMessage& m);
  void NcHitTest(ui::TMessage& m);
  void NcPaint(ui::TMessage& m);
  // Puts WS_SYSMENU back when the window had it at attach time.
  void KeepSystemMenuStyle();
  void NcActivate(ui::TMessage& m);
  void OnSize(ui::TMessage& m);
  bool KeyboardMenu(ui::TMessage& m);
  // What the window's procedure and the form's WindowProc both handle: the
  // menu taken again after CM_MENUCHANGED, and CM_SKINPAINTWND and
  // CM_SKINPRESENT answered (false for any other message).
  void MenuChanged();
  bool AnswerSkinMark(ui::TMessage& m);
  void ApplySkinChange();
  void HoverTimer();
  void RestoreProcedures();
  // Gives the form's menus back their own drawing.
  void UnhookMenus();
  void ForgetHot();

  // The caption buttons: built, laid out and painted
  // (caption_button_painting.cpp).
  void BuildCaptionButtons();
  bool IsButtonVisible(const TDataSkinSysButton& def);
  void LayoutCaptionButtons(int width, const RECT& textRect);
  // Every shown button into the caption strip, except the MDI controls.
  void DrawCaptionButtons(HDC strip);
  void PaintCaptionButton(TWinSysButton& button, int frameIndex);
  void DrawButton(HDC dc, const TWinSysButton& button, int frameIndex);
  void BuildIconBitmap();

  // The frame, caption clicks and menus (skin_form_frame.cpp).
  void PaintBorderPart(const TDataSkinBorder& part, const RECT& rect, HDC dc, bool stacked);
  void PaintCaptionStrip(HDC windowDC, int width);
  // The window's title as the caption strip shows it (a blank before, two
  // after), and the font it is measured and drawn in.
  std::wstring CaptionText() const;
  HGDIOBJ CaptionTextFont() const;
  void PaintMenuLine(HDC dc, int width);
  TWinSysButton* ButtonAt(POINT windowPoint);
  int MenuItemAt(POINT windowPoint);
  void DoButtonAction(TWinSysButton& button, POINT screenPoint);
  void ShowSystemMenu(POINT screenPoint);
  void OpenMenuLineItem(int index);
  POINT ToWindowPoint(LPARAM screenPoint) const;
  bool NcMouse(ui::TMessage& m);

  TSkinManage* manager_;
  HWND window_;
  TSkinData* skinData_ = nullptr;
  ui::TWinControl* form_ = nullptr;
  bool attached_ = false;
  WNDPROC previousProc_ = nullptr;
  bool unicode_ = true;
  // The framework form's hook, removed with the skin.
  ui::TWindowHook formHook_;
  ui::TColor savedColor_ = 0;
  bool colorSaved_ = false;

  std::unique_ptr<ui::TTimer> hoverTimer_;
  bool started_ = false;
  bool frameSkinning_ = false;
  std::wstring className_;
  RECT clientRect_{};
  SIZE nativeFrame_{};
  int dblClickTime_ = 0;
  HWND ownerWindow_ = nullptr;
  int leftWidth_ = 0, topHeight_ = 0, rightWidth_ = 0, bottomHeight_ = 0;
  int menuHeight_ = 0;
  RECT windowRect_{};
  RECT captionTextRect_{};
  bool rightToLeft_ = false;
  bool sizable_ = false;
  bool dialogClass_ = false;
  bool childWindow_ = false;
  HMENU windowMenu_ = nullptr;
  DWORD lastSysMenuTime_ = 0;
  DWORD style_ = 0;
  int captionTextLimit_ = 0;
  TWinSysButton* hotButton_ = nullptr;
  bool regionSet_ = false;
  HRGN region_ = nullptr;
  int regionWidth_ = 0, regionHeight_ = 0;
  std::vector<std::unique_ptr<TWinSysButton>> buttons_;
  TOwnedBitmap iconBitmap_;
  TOwnedBitmap captionBitmap_;
  // The menu font of the menu line, made at its first paint.
  ui::TOwnedFont menuFont_;
  int active_ = 1;
  TFormKind formKind_ = TFormKind::Ordinary;
  TBorderKind borderKind_ = TBorderKind::Fixed;
  int windowButtons_ = 0;
  TShowState showState_ = TShowState::Normal;
  int state_ = kStateAttached;
  bool menuTracking_ = false;
  bool skinChange_ = false;
  // The menu line's item rectangles (window co-ordinates), as last painted.
  std::vector<RECT> menuItemRects_;
  std::vector<TSkinControl*> skinControls_;
  std::unique_ptr<ui::TCanvas> controlCanvas_;
  TSkinControl* hotControl_ = nullptr;
};

// Whether a form carries a form skin's hook (tests).
bool IsSkinFormHooked(const ui::TControl& form);

}  // namespace skin
