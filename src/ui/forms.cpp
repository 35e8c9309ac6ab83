/*
 * Forms are made in three stages: the constructor registers the form and starts loading,
 * AfterConstruction ends loading and fires OnCreate, and the destructor runs OnDestroy before it
 * tears down the controls and the window. CreateParams sets the window style from the border
 * style, and from whether the form is embedded; ApplyPosition places the window the first time it
 * is shown. ShowModal disables the other windows and pumps the application's messages until
 * ModalResult is set and both CloseQuery and OnClose agree. While a form is modal, Close only sets
 * ModalResult and leaves the rest to that loop. DialogKey handles Tab, Enter and Esc for every
 * form.
 */
#include "ui/forms.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/controls/std_ctrls.h"
#include "ui/exception.h"
#include "ui/graphics/canvas.h"
#include "ui/menus.h"
#include "ui/other_windows_disabled.h"

namespace ui {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetBounds(0, 0, 400, 300);
  // Components made by the derived constructor are loading until
  // AfterConstruction, as if read from a form file.
  BeginLoading();
  // The destructor removes the form from Screen's list again.
  if (Screen) Screen->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
  // OnDestroy must run while the controls still exist. DoDestroy does nothing if AfterConstruction
  // never ran.
  DoDestroy();
  if (Screen) std::erase(Screen->forms_, this);
  // The application must not keep a pointer to a form that is being destroyed.
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // Passing null drops the free notification registered on the menu.
  SetMenu(nullptr);
  // The controls go while this object is still a form.
  while (ControlCount() > 0) delete Controls(ControlCount() - 1);
  DestroyHandle();
}

void TCustomForm::DoDestroy() {
  if (!constructed_ || !OnDestroy) return;
  // OnDestroy is cleared before the handler runs, so a second DoDestroy call (a derived
  // destructor, then this one) does nothing. An exception from the handler is handled here rather
  // than left to escape a destructor.
  const TNotifyEvent handler = std::move(OnDestroy);
  OnDestroy = nullptr;
  try {
    handler(this);
  } catch (...) {
    HandleEscapedException();
  }
}

void TCustomForm::AfterConstruction() {
  // A second call does nothing, so CreateForm and the framework may both call it.
  if (constructed_) return;
  constructed_ = true;
  BeginLoading();  // also marks components that were never marked
  EndLoading();
  // OnCreate runs after EndLoading, so its handler sees components that have finished loading.
  if (OnCreate) OnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The border style is fixed when the window is created (see CreateParams), so the window is made
  // again.
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
  // Without a window, or when embedded, the style is only stored; CreateParams applies
  // WS_EX_TOPMOST when the window is created.
  if (HandleAllocated() && !Parent())
    SetWindowPos(Handle(), style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TCustomForm::WindowState() const {
  // A top-level window reports its live state, so a maximize done by the user is seen. A hidden or
  // window-less form falls back to the stored value.
  if (HandleAllocated() && !Parent()) {
    HWND h = const_cast<TCustomForm*>(this)->Handle();
    if (IsZoomed(h)) return TWindowState::wsMaximized;
    if (IsIconic(h)) return TWindowState::wsMinimized;
    if (IsWindowVisible(h)) return TWindowState::wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState state) {
  // The stored value is also what VisibleChanged uses when the form is next shown.
  windowState_ = state;
  if (HandleAllocated() && Visible() && !Parent()) {
    const int cmd = state == TWindowState::wsMaximized   ? SW_MAXIMIZE
                    : state == TWindowState::wsMinimized ? SW_MINIMIZE
                                                         : SW_RESTORE;
    ShowWindow(Handle(), cmd);
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // A control outside this form is ignored. Null clears the active control.
  if (control && !ContainsControl(control)) return;
  activeControl_ = control;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ == menu) return;
  // The free notification lets Notification clear menu_ if the menu is destroyed first.
  if (menu_) menu_->RemoveFreeNotification(this);
  menu_ = menu;
  if (menu_) menu_->FreeNotification(this);
  if (HandleAllocated() && !Parent()) {
    ::SetMenu(Handle(), menu_ ? menu_->Handle() : nullptr);
    Perform(CM_MENUCHANGED, 0, 0);
  }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == menu_) menu_ = nullptr;
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Visibility is driven by VisibleChanged, not by window creation, so the window always starts
  // hidden unless the embedded case below says otherwise.
  p.Style &= ~(WS_VISIBLE | WS_TABSTOP);
  if (Parent() || ParentWindow()) {
    // Embedded: a plain child window, the border as its style asks.
    p.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // A shown page whose window is made again (its host moved) stays shown.
    if (Visible() && shown_) p.Style |= WS_VISIBLE;
    if (borderStyle_ != TFormBorderStyle::bsNone) p.Style |= WS_CAPTION | WS_THICKFRAME;
    return;
  }
  // A top-level form replaces the inherited styles entirely and takes its frame from the border
  // style.
  p.Style = WS_CLIPCHILDREN;
  p.ExStyle = 0;
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
      p.Style |= WS_POPUP;
      break;
    case TFormBorderStyle::bsSingle:
      p.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
      break;
    case TFormBorderStyle::bsSizeable:
      p.Style |= WS_OVERLAPPEDWINDOW;
      break;
    case TFormBorderStyle::bsDialog:
      p.Style |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
      p.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      p.Style |= WS_CAPTION | WS_SYSMENU;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (formStyle_ == TFormStyle::fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
  if (UseRightToLeftReading()) p.ExStyle |= WS_EX_RTLREADING;
  // Secondary forms are owned by the main form so they stay above it.
  if (Application) {
    TCustomForm* main = Application->MainForm();
    // Until the main form has a window (for example while the main form itself is created), forms
    // are owned by the application's window.
    p.WndParent = (main && main != this && main->HandleAllocated()) ? main->Handle() : Application->Handle();
  }
}

void TCustomForm::CreateHandleDone() {
  // The menu and the icon are set again after each creation, because RecreateWnd makes a new
  // window without them.
  if (menu_ && !Parent()) ::SetMenu(Handle(), menu_->Handle());
  if (Icon) SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon));
}

void TCustomForm::ApplyPosition() {
  // Embedded forms are placed by their parent. poDesigned and the poDefault values leave the
  // bounds alone.
  if (Parent()) return;
  RECT area{};
  switch (Position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      // poOwnerFormCenter uses the owner if it is a form. Otherwise, or for poMainFormCenter, the
      // main form is used. The work area is the fallback when there is no usable reference.
      TCustomForm* ref = Position == TPosition::poOwnerFormCenter ? As<TCustomForm>(Owner()) : nullptr;
      if (!ref && Application) ref = Application->MainForm();
      if (!ref || ref == this || !ref->HandleAllocated()) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
      } else {
        area = ref->BoundsRect();
      }
      break;
    }
    default:
      return;
  }
  // A window larger than the screen's work area is made to fit it, and a
  // centred one never starts off it: its frame, caption and every edge stay
  // within reach.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Shrinking the size to the work area first keeps std::clamp's lower bound at or below its upper
  // bound. Example: with a 1920x1040 work area, a 400x300 form centred on the screen gets left =
  // 760 and top = 370; a form 2000 wide gets width 1920 and left 0.
  const int width = std::min(Width(), RectWidth(work));
  const int height = std::min(Height(), RectHeight(work));
  const int left = std::clamp<int>(area.left + (RectWidth(area) - width) / 2, work.left, work.right - width);
  const int top = std::clamp<int>(area.top + (RectHeight(area) - height) / 2, work.top, work.bottom - height);
  SetBounds(left, top, width, height);
}

void TCustomForm::Show() {
  // The window must exist before SetVisible, so that VisibleChanged works on a real handle.
  HandleNeeded();
  SetVisible(true);
  BringToFront();
  if (!Parent()) SetForegroundWindow(Handle());
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
  if (!HandleAllocated()) {
    // Hiding a form that has no window needs no window; only showing creates one.
    if (!Visible()) return;
    HandleNeeded();
  }
  HWND h = Handle();
  if (Visible()) {
    // Placement happens on the first showing only, so later showings keep where the user moved the
    // form.
    if (!shown_) {
      shown_ = true;
      ApplyPosition();
    }
    DoShow();
    if (Parent()) {
      ShowWindow(h, SW_SHOW);
    } else {
      const int cmd = windowState_ == TWindowState::wsMaximized   ? SW_SHOWMAXIMIZED
                      : windowState_ == TWindowState::wsMinimized ? SW_SHOWMINIMIZED
                                                                  : SW_SHOWNORMAL;
      ShowWindow(h, cmd);
      if (formStyle_ == TFormStyle::fsStayOnTop)
        SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // A dialog opens with the focus on its first control unless told otherwise.
    if (modal_ && !Parent() && !(activeControl_ && activeControl_->CanFocus()))
      activeControl_ = FindNextControl(nullptr, true, true);
    // If no control can take the focus, the focus is left where it is.
    if (activeControl_ && activeControl_->CanFocus()) ::SetFocus(activeControl_->Handle());
  } else {
    DoHide();
    ShowWindow(h, SW_HIDE);
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

bool TCustomForm::Showing() const {
  if (!Visible()) return false;
  // An embedded form shows only while its parent shows.
  if (Parent()) return Parent()->Showing();
  return HandleAllocated();
}

bool TCustomForm::Active() const {
  return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

void TCustomForm::SetFocus() {
  if (!HandleAllocated() || !Visible()) return;
  SetActiveWindow(Handle());
  if (activeControl_ && activeControl_->CanFocus())
    ::SetFocus(activeControl_->Handle());
  else
    ::SetFocus(Handle());
}

int TCustomForm::ShowModal() {
  // A form that is already visible, or already modal, cannot start a second modal loop.
  if (Visible() || modal_) throw Exception(L"Cannot make a visible window modal");
  if (GetCapture()) ReleaseCapture();
  HWND previous = GetActiveWindow();
  HandleNeeded();
  TOtherWindowsDisabled disabled(Handle());
  modal_ = true;
  // ModalResult is reset so that a value left over from an earlier run does not end the loop at
  // once.
  ModalResult = mrNone;
  int result = mrCancel;
  try {
    Show();
    while (true) {
      Application->HandleMessage();
      if (Application->Terminated()) {
        ModalResult = mrCancel;
        break;
      }
      if (ModalResult != mrNone) {
        // If OnCloseQuery refuses, or OnClose sets caNone, ModalResult goes back to mrNone and the
        // loop carries on. Any other action, caFree included, only ends the loop here.
        if (CloseQuery()) {
          TCloseAction action = TCloseAction::caHide;
          if (OnClose) OnClose(this, action);
          if (action != TCloseAction::caNone) break;
        }
        ModalResult = mrNone;
      }
    }
    result = ModalResult;
  } catch (...) {
    // The exception path undoes the same state as the normal path (modal flag, disabled windows,
    // visibility) before rethrowing.
    modal_ = false;
    disabled.Restore();
    Hide();
    throw;
  }
  modal_ = false;
  disabled.Restore();
  Hide();
  // Shown again, the dialog opens on its first control, not on the one the
  // focus was left on (often the button that closed it).
  activeControl_ = nullptr;
  // The window that was active before the dialog gets the activation back, provided it still
  // exists.
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  return result;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // The modal loop runs CloseQuery and OnClose when it sees ModalResult, so they are not run
  // twice.
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caHide:
      Hide();
      break;
    case TCloseAction::caMinimize:
      SetWindowState(TWindowState::wsMinimized);
      break;
    case TCloseAction::caFree:
      Hide();
      // Release defers the delete, so the form is not destroyed while its own message is still
      // being handled.
      Release();
      break;
  }
  if (Application && Application->MainForm() == this) Application->Terminate();
}

void TCustomForm::Release() {
  if (Application)
    Application->ReleaseLater(this);
  else
    throw Exception(L"Release needs an application");
}

void TCustomForm::SelectNext(TWinControl* current, bool forward) {
  if (TWinControl* next = FindNextControl(current, forward, true)) next->SetFocus();
}

void TCustomForm::DialogKey(TMessage& m) {
  const WORD key = static_cast<WORD>(m.WParam);
  // Ctrl+Tab belongs to the page control holding the focus (below).
  if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
    // GetKeyState is negative while a key is down, so the focus moves forward unless Shift is
    // held.
    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0);
    m.Result = 1;
    return;
  }
  // Return, Escape and Ctrl+Tab go to every control; the default or cancel
  // button answers (see TButton), or the page control the focus is in.
  TMessage b{CM_DIALOGKEY, m.WParam, m.LParam, 0};
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  // The first control that sets Result takes the key; the rest never see it.
  for (TWinControl* w : list) {
    w->WindowProc(b);
    if (b.Result) break;
  }
  m.Result = b.Result;
  if (m.Result || (key != VK_ESCAPE && key != VK_RETURN)) return;
  // No button is marked Cancel or Default: Esc takes the button that ends the
  // window as cancelled, Enter the one that ends it as confirmed.
  const TModalResult wanted = key == VK_ESCAPE ? mrCancel : mrOk;
  for (TWinControl* w : list)
    if (auto* button = As<TButton>(w); button && button->ModalResult == wanted && button->CanFocus()) {
      button->Click();
      m.Result = 1;
      return;
    }
  // A dialog without a usable cancelling button still ends on Esc.
  if (key == VK_ESCAPE && modal_) {
    Close();
    m.Result = 1;
  }
}

void TCustomForm::PaintWindow(HDC dc) {
  // The canvas is made once. It holds the paint DC only while OnPaint runs and is detached even
  // when the handler throws, so it never keeps a stale DC.
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  canvas_->SetHandle(dc);
  if (OnPaint) {
    try {
      OnPaint(this);
    } catch (...) {
      canvas_->SetHandle(nullptr);
      throw;
    }
  }
  canvas_->SetHandle(nullptr);
}

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    // WM_CLOSE goes through Close so that OnCloseQuery and OnClose apply. Returning 0 without
    // default handling stops the system from destroying the window.
    case WM_CLOSE:
      Close();
      m.Result = 0;
      return;
    case CM_DIALOGKEY:
      DialogKey(m);
      return;
    case WM_ACTIVATE:
      // Default activation handling runs first, then the focus is moved back to the active
      // control, overriding where the default handling put it.
      if (LOWORD(m.WParam) != WA_INACTIVE) {
        if (OnActivate) OnActivate(this);
        if (activeControl_ && activeControl_->CanFocus() && activeControl_->HandleAllocated()) {
          TWinControl::WndProc(m);
          ::SetFocus(activeControl_->Handle());
          m.Result = 0;
          return;
        }
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      break;
    case WM_COMMAND:
      // Menu commands and accelerators arrive without a control window.
      if (m.LParam == 0 && TMenu::DispatchCommand(LOWORD(m.WParam))) {
        m.Result = 0;
        return;
      }
      break;
    case WM_INITMENUPOPUP:
      TMenu::DispatchPopup(reinterpret_cast<HMENU>(m.WParam));
      break;
    case CN_NOTIFY:
      // Also sent to forms with a plain number in LParam (16802 by the skin
      // engine); a form never reads it.
      m.Result = 0;
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

void TCustomForm::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  // The names are listed in the order of the enum's values. The ClientWidth and ClientHeight
  // setters keep the other dimension unchanged.
  list.Enumeration("BorderStyle", {L"bsNone", L"bsSingle", L"bsSizeable", L"bsDialog", L"bsToolWindow", L"bsSizeToolWin"}, &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle);
  list.Boolean<TCustomForm>("KeyPreview", [](const TCustomForm& f) { return f.KeyPreview; },
                            [](TCustomForm& f, bool v) { f.KeyPreview = v; });
  list.Integer<TCustomForm>("ClientWidth", [](const TCustomForm& f) { return f.ClientWidth(); },
                            [](TCustomForm& f, std::int64_t v) { f.SetClientSize(static_cast<int>(v), f.ClientHeight()); });
  list.Integer<TCustomForm>("ClientHeight", [](const TCustomForm& f) { return f.ClientHeight(); },
                            [](TCustomForm& f, std::int64_t v) { f.SetClientSize(f.ClientWidth(), static_cast<int>(v)); });
  list.Enumeration("WindowState", {L"wsNormal", L"wsMinimized", L"wsMaximized"}, &TCustomForm::WindowState, &TCustomForm::SetWindowState);
  // Menu is given a getter only.
  list.Object<TCustomForm>("Menu", [](const TCustomForm& f) {
    return TObjectRef{static_cast<TComponent*>(f.Menu()), nullptr};
  });
}

}  // namespace ui
