/*
 * Skins a scroll-bar control by laying one TWScrollbar panel over it. Set-up comes from the
 * registered family creator or from InitControl, and both end in InitScrollBarControl. That method
 * runs the base set-up first and only then makes the panel, because the panel needs the window
 * handle the base set-up stores. After each message the panel is repainted on scroll changes,
 * moved on position or visibility changes, and retargeted on WM_NCPAINT, where the control's
 * window handle is read again. RestoreControl drops the panel unless the control is gone.
 */
#include "skin/engine/controls/scroll_control_skin.h"

#include "skin/engine/controls/control_families.h"
#include "ui/control.h"
#include "ui/exception.h"
#include "ui/messages.h"
#include "ui/win_control.h"

namespace skin {

TSkinScControl::~TSkinScControl() = default;

void TSkinScControl::InitScrollBarControl(ui::TControl* control, TSkinData* skinData, TSkinForm* skinForm,
                                          ui::TCanvas* formCanvas) {
  if (Initialized) return;
  // Throws when the given control is not this skin's owner; the family creator then deletes the
  // half-made skin and rethrows.
  if (control != Owner()) throw ui::Exception(L"A scroll-bar skin is owned by its control.");
  // The base set-up stores the form skin, the skin, the control and its
  // window, lists this object with the form skin and hooks the control.
  TSkinControl::InitControl(skinForm, skinData, false, formCanvas);
  // No panel without a parent window, because the panel is created as a child of the target's
  // parent.
  if (!Handle || !GetParent(Handle)) return;
  Bar = std::make_unique<TWScrollbar>(this, Handle, kScrollBarControl);
  Bar->ShowHint = Control->ShowHint;
  Bar->Hint = Control->Hint;
  Bar->UpdateHint();
  // A control that is not visible starts with its panel hidden, whatever the constructor's
  // placement did.
  if (!Control->Visible()) Bar->HidePanel();
}

void TSkinScControl::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool, ui::TCanvas* formCanvas) {
  InitScrollBarControl(base::As<ui::TControl>(Owner()), skinData, skinForm, formCanvas);
}

void TSkinScControl::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case SBM_SETSCROLLINFO:
    case ui::CN_VSCROLL:
      if (Bar) Bar->Repaint();
      break;
    case WM_WINDOWPOSCHANGED:
      if (Bar) Bar->UpdatePosition();
      break;
    case ui::CM_VISIBLECHANGED:
      if (Bar) {
        if (m.WParam)
          Bar->UpdatePosition();
        else
          Bar->HidePanel();
      }
      break;
    case WM_NCPAINT:
      // The control may have a new window by now; the panel's Target follows it, so that bar reads
      // and forwarded presses reach the current window.
      if (auto* windowed = base::As<ui::TWinControl>(Control); windowed && windowed->HandleAllocated())
        Handle = windowed->Handle();
      if (Bar) {
        Bar->Target = Handle;
        Bar->UpdatePosition();
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinScControl::DrawControl(HDC, const RECT&) {
  if (Bar) Bar->Repaint();
}

void TSkinScControl::ForgetDrawings() const {
  TSkinControl::ForgetDrawings();
  if (Bar) Bar->ForgetPicture();
}

void TSkinScControl::RestoreControl() {
  TSkinControl::RestoreControl();
  // The panel is destroyed only while State is not kControlGone.
  if (State != kControlGone) Bar.reset();
}

void RegisterScrollControlFamily() {
  RegisterControlFamily("TSkinScControl", [](const TFamilySetUp& s) -> TSkinControl* {
    if (!s.Control) return nullptr;
    auto* made = new TSkinScControl(static_cast<base::TComponent*>(s.Control));
    try {
      made->InitScrollBarControl(s.Control, s.SkinData, s.Form, s.Canvas);
    } catch (...) {
      delete made;
      throw;
    }
    return made;
  });
}

}  // namespace skin
