/*
 * Skins a window by replacing its window procedure. Attach stores this object and the old
 * procedure as window properties and installs SkinFormThunk, which routes each message to WndProc.
 * WndProc answers the skin's own messages and a few others whatever the settings. With frame
 * skinning on, Stage2 tracks show state, activation and system commands, and Stage3, once the skin
 * runs, paints and measures the non-client area from the border sizes that UpdateSkin takes from
 * the skin. state_ orders the steps: in kStateAttached the native frame is left alone until
 * WM_SKINSTART runs StartSkinning, which sets kStateRunning; ApplySkinChange passes through
 * kStateChanging, and WM_NCDESTROY goes through kStateDestroying to kStateDestroyed.
 */
#include "skin/engine/forms/skin_form.h"

#include <algorithm>
#include <cwctype>

#include "skin/engine/controls/control_assignment.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/gdi/win_color.h"
#include "ui/application.h"
#include "ui/graphics/canvas.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "skin/engine/menus/menu_item_drawing.h"
#include "skin/engine/menus/skin_menu.h"
#include "ui/timer.h"

namespace skin {

namespace {

// The window properties that bind a window to its form skin. The previous
// procedure stays readable after the skin has gone, so a procedure installed
// above ours keeps reaching the window's own one: hooks come off in any order.
constexpr wchar_t kObjectProp[] = L"SmsSkinForm";
constexpr wchar_t kPreviousProp[] = L"SmsSkinFormPrevious";

// Finds its object through the window property. When the skin has gone but a procedure installed
// above ours still calls here, the message goes on to the saved previous procedure, using the ANSI
// or Unicode call that matches the window, and the property is dropped on WM_NCDESTROY. With
// neither property set, the default procedure answers.
LRESULT CALLBACK SkinFormThunk(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TSkinForm*>(GetPropW(window, kObjectProp));
  if (!self) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProp));
    if (msg == WM_NCDESTROY) RemovePropW(window, kPreviousProp);
    if (!previous) return DefWindowProcW(window, msg, wParam, lParam);
    return IsWindowUnicode(window) ? CallWindowProcW(previous, window, msg, wParam, lParam)
                                   : CallWindowProcA(previous, window, msg, wParam, lParam);
  }
  // Result starts at 0, which is what a handler that sets none returns.
  ui::TMessage m{msg, wParam, lParam, 0};
  try {
    self->WndProc(m);
  } catch (...) {
    // A failing paint or handler is reported; the window lives on.
    ui::HandleEscapedException();
    m.Result = 0;
  }
  return m.Result;
}

// A form skin's hook on its framework form: the form's messages pass through
// the skin first. A type of its own, so a form can be asked whether it
// carries one.
struct TFormHook {
  // A plain pointer to the skin; RestoreProcedures removes the hook that holds it.
  TSkinForm* skin;
  void operator()(ui::TMessage& m, const ui::THookNext& next) const {
    try {
      skin->FormWindowProc(m, next);
    } catch (...) {
      ui::HandleEscapedException();
    }
  }
};

// GetVersion sets its top bit for a system outside the NT line, and its low word holds the major
// version in the low byte and the minor in the high byte. Version 5.0 gives true and 5.1 false;
// any major of 5 or more with a minor of 0 also gives true.
bool NtVersionFiveZero() {
  const DWORD v = GetVersion();
  if (v & 0x80000000u) return false;
  return LOBYTE(LOWORD(v)) >= 5 && HIBYTE(LOWORD(v)) == 0;
}

}  // namespace

// True when any hook on the form is a TFormHook, the kind that HookForm installs.
bool IsSkinFormHooked(const ui::TControl& form) {
  for (const ui::THookHandler* handler : ui::TWindowHook::InstalledOn(form))
    if (handler->target<TFormHook>()) return true;
  return false;
}

TSkinForm::TSkinForm(TSkinManage* manager, HWND window)
    : manager_(manager),
      window_(window),
      dblClickTime_(static_cast<int>(GetDoubleClickTime())),
      controlCanvas_(std::make_unique<ui::TCanvas>()) {}

// Hooks are taken off only while attached, before WM_NCDESTROY has run and while the window still
// exists; the manager is told last.
TSkinForm::~TSkinForm() {
  if (attached_ && state_ != kStateDestroyed && IsWindow(window_)) ReleaseHooks();
  FreeSkinControls();
  if (manager_) manager_->RemoveForm(this);
}

// Attach runs first because it sets frameSkinning_, which decides whether the form hook goes on.
// The form's colour is saved once, so unhooking can give it back, and is then replaced by the
// skin's button face.
void TSkinForm::HookForm(TSkinData* skinData, ui::TWinControl* form) {
  form_ = form;
  Attach(skinData);
  if (frameSkinning_ && form_) formHook_ = ui::TWindowHook(*form_, TFormHook{this});
  if (form_) {
    savedColor_ = form_->Color();
    colorSaved_ = true;
    form_->SetColor(static_cast<ui::TColor>(skinData->Colours().ButtonFace));
  }
  if (skinData->SkinControls & Bit(TSkinControlType::xcMenuItem))
    TControlAssignment(*this, *skinData).HookMainMenus(base::As<ui::TCustomForm>(form_), true);
}

void TSkinForm::UnhookMenus() {
  // Skipped while the form or the window is being destroyed.
  if (!form_ || !skinData_ || form_->IsDestroying() || state_ == kStateDestroying) return;
  TControlAssignment assignment(*this, *skinData_);
  assignment.SkinPopupMenus(form_, false);
  if (skinData_->SkinControls & Bit(TSkinControlType::xcMenuItem))
    assignment.HookMainMenus(base::As<ui::TCustomForm>(form_), false);
}

void TSkinForm::AttachWindow(TSkinData* skinData) { Attach(skinData); }

// The minimised tests come first, so a window that is iconic reads as minimised even if it was
// maximised before. When GetWindowPlacement fails, showState_ keeps its last value.
void TSkinForm::ReadShowState() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  if (!GetWindowPlacement(window_, &wp)) return;
  if (wp.showCmd == SW_SHOWMINIMIZED || wp.showCmd == SW_MINIMIZE ||
      wp.showCmd == SW_SHOWMINNOACTIVE || IsIconic(window_))
    showState_ = TShowState::Minimized;
  else if (wp.showCmd == SW_SHOWMAXIMIZED || IsZoomed(window_))
    showState_ = TShowState::Maximized;
  else
    showState_ = TShowState::Normal;
}

// A second call does nothing. The hover timer is created disabled with a 250 ms interval;
// StartSkinning or activation turns it on.
void TSkinForm::Attach(TSkinData* skinData) {
  if (attached_) return;
  skinData_ = skinData;
  if (manager_ && manager_->StartCounter() == 0) manager_->SetStartCounter(1);
  hoverTimer_ = std::make_unique<ui::TTimer>(nullptr);
  hoverTimer_->SetEnabled(false);
  hoverTimer_->SetInterval(250);
  hoverTimer_->SetOnTimer([this](base::TComponent*) { HoverTimer(); });
  // Frame skinning follows the skin's main-menu control bit; an MDI child loses it when the skin
  // has the xoMDIChildBorder option.
  frameSkinning_ = (skinData->SkinControls & Bit(TSkinControlType::xcMainMenu)) != 0;
  style_ = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE));
  rightToLeft_ = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  childWindow_ = (style_ & WS_CHILD) != 0;
  wchar_t name[101] = {};
  GetClassNameW(window_, name, 100);
  className_ = name;
  ownerWindow_ = GetWindow(window_, GW_OWNER);
  windowButtons_ = ((style_ & WS_SYSMENU) ? kBtnSysMenu : 0) |
                   ((style_ & WS_MINIMIZEBOX) ? kBtnMinimize : 0) |
                   ((style_ & WS_MAXIMIZEBOX) ? kBtnMaximize : 0);
  ReadShowState();
  sizable_ = (style_ & WS_THICKFRAME) != 0;
  formKind_ = TFormKind::Ordinary;
  if (FindWindowExW(window_, nullptr, L"MDIClient", nullptr)) formKind_ = TFormKind::MdiFrame;
  if (exStyle & WS_EX_MDICHILD) {
    formKind_ = TFormKind::MdiChild;
    if (skinData->Options & Bit(TSkinOption::xoMDIChildBorder)) frameSkinning_ = false;
  }
  dialogClass_ = className_ == L"#32770" || className_ == L"TMessageForm";
  // The border kind comes from the style. A caption with a sizing frame is Sizable, a caption with
  // DS_MODALFRAME is DialogFrame, any other caption is Fixed, and no full caption is NoCaption.
  // WS_EX_DLGMODALFRAME or a dialog class then forces DialogFrame, so a #32770 window without a
  // caption also ends as DialogFrame.
  borderKind_ = TBorderKind::Fixed;
  if ((style_ & WS_CAPTION) == WS_CAPTION) {
    if (style_ & WS_THICKFRAME)
      borderKind_ = TBorderKind::Sizable;
    else if (style_ & DS_MODALFRAME)
      borderKind_ = TBorderKind::DialogFrame;
  } else {
    borderKind_ = TBorderKind::NoCaption;
  }
  if ((exStyle & WS_EX_DLGMODALFRAME) || dialogClass_) borderKind_ = TBorderKind::DialogFrame;
  // This is the only place kBtnNativeCaptionRemoved is set, the flag that SetCaptionStyle needs
  // before it touches WS_CAPTION. It is set on version 5.0 only, for an app window or for an
  // unowned window that is not an MDI child.
  if (NtVersionFiveZero() &&
      ((exStyle & WS_EX_APPWINDOW) || (!ownerWindow_ && formKind_ != TFormKind::MdiChild)))
    windowButtons_ |= kBtnNativeCaptionRemoved;
  unicode_ = IsWindowUnicode(window_) != FALSE;

  // The one place where the window's procedure is replaced.
  SetPropW(window_, kPreviousProp, nullptr);
  // The object property is in place before the swap, so the thunk finds this object for the first
  // message it gets.
  SetPropW(window_, kObjectProp, this);
  const LONG_PTR thunk = reinterpret_cast<LONG_PTR>(&SkinFormThunk);
  // The Unicode or ANSI call is chosen by the window's character set; Previous and
  // RestoreProcedures make the same choice.
  previousProc_ = reinterpret_cast<WNDPROC>(
      unicode_ ? SetWindowLongPtrW(window_, GWLP_WNDPROC, thunk)
               : SetWindowLongPtrA(window_, GWLP_WNDPROC, thunk));
  // Also kept as a property, so the thunk can still forward messages once the object property is
  // gone.
  SetPropW(window_, kPreviousProp, reinterpret_cast<HANDLE>(previousProc_));
  attached_ = true;

  if (frameSkinning_) {
    windowMenu_ = GetMenu(window_);
    if (windowMenu_ && formKind_ != TFormKind::MdiChild) {
      menuHeight_ = GetSystemMetrics(SM_CYMENU);
      // The bar takes the menu over when skinning starts, once the native
      // frame (with its menu line) has been measured.
      skinMenu_ = std::make_unique<TSkinMenu>(this, skinData);
      if (auto* f = base::As<ui::TCustomForm>(form_)) skinMenu_->SetMainMenu(f->Menu());
      skinMenu_->SetMenu(windowMenu_);
    }
    if (showState_ != TShowState::Minimized) SetCaptionStyle(false);
    UpdateSkin();
  } else {
    state_ = kStateRunning;
  }
  // An MDI child's menuHeight_ makes up whatever part of the native caption-and-frame height the
  // skin's top border does not cover. A native 23 + 4 against a top border of 20 gives 7; a top
  // border as tall or taller leaves menuHeight_ unchanged.
  if (formKind_ == TFormKind::MdiChild) {
    const int native = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    if (native > topHeight_) menuHeight_ = native - topHeight_;
  }
}

// The old procedure is put back only when ours is still the current one. If another procedure was
// installed above ours, it stays and keeps calling the thunk, which then forwards through
// kPreviousProp. The object property goes in both cases, so the thunk stops calling this object.
void TSkinForm::RestoreProcedures() {
  if (!attached_) return;
  // The framework form's hook comes off whatever hooks came or went around
  // it (a no-op once the form is gone).
  formHook_.Remove();
  const LONG_PTR thunk = reinterpret_cast<LONG_PTR>(&SkinFormThunk);
  const LONG_PTR current = unicode_ ? GetWindowLongPtrW(window_, GWLP_WNDPROC)
                                    : GetWindowLongPtrA(window_, GWLP_WNDPROC);
  if (current == thunk) {
    if (unicode_)
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    else
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    RemovePropW(window_, kPreviousProp);
  }
  RemovePropW(window_, kObjectProp);
  attached_ = false;
}

// Runs on WM_NCDESTROY and from the destructor. attached_ is read before RestoreProcedures clears
// it, so the menu and colour steps still know whether anything was attached.
void TSkinForm::ReleaseHooks() {
  if (hoverTimer_) hoverTimer_->SetEnabled(false);
  const bool wasAttached = attached_;
  RestoreProcedures();
  FreeSkinControls();
  if (skinMenu_) {
    // The window no longer holds the menu the bar took, so it would not
    // destroy it; a framework form's menu belongs to the form.
    if (state_ == kStateDestroying && !form_ && skinMenu_->Menu() && !GetMenu(window_))
      DestroyMenu(skinMenu_->Menu());
    skinMenu_.reset();
  }
  if (!frameSkinning_ && wasAttached) UnhookMenus();
  if (!frameSkinning_ && wasAttached && form_ && state_ != kStateDestroying &&
      !form_->IsDestroying() && colorSaved_)
    form_->SetColor(savedColor_);
}

// Takes the skin off a window that stays alive.
void TSkinForm::Unhook() {
  if (hoverTimer_) hoverTimer_->SetEnabled(false);
  if (!attached_) return;
  // Read before the procedures change, and used below to skip anything that would touch a form
  // being destroyed.
  const bool destroying = form_ && form_->IsDestroying();
  RestoreProcedures();
  FreeSkinControls();
  UnhookMenus();
  if (form_ && !destroying && colorSaved_) form_->SetColor(savedColor_);
  if (!frameSkinning_) {
    InvalidateRect(window_, nullptr, TRUE);
    return;
  }
  DWORD style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
  if (windowButtons_ & kBtnSysMenu) style |= WS_SYSMENU;
  SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(style));
  SetCaptionStyle(true);
  // The menu the window has now: the form's current one.
  if (auto* form = base::As<ui::TCustomForm>(form_); form && !destroying && !form->Parent()) {
    const HMENU current = form->Menu() ? form->Menu()->Handle() : nullptr;
    if (GetMenu(window_) != current) ::SetMenu(window_, current);
  } else if (skinMenu_ && !destroying && skinMenu_->Menu() && !GetMenu(window_)) {
    ::SetMenu(window_, skinMenu_->Menu());
  }
  skinMenu_.reset();
  const bool resize = !destroying && (formKind_ == TFormKind::MdiChild || !childWindow_);
  ReadShowState();
  if (resize && started_ && showState_ == TShowState::Normal) {
    RECT r{};
    GetWindowRect(window_, &r);
    POINT at{r.left, r.top};
    // SetWindowPos places a child in its parent's client coordinates.
    if (HWND parent = GetParent(window_); parent && childWindow_) ScreenToClient(parent, &at);
    // The window is resized so its client area stays the same once the native frame is back. A
    // 420-pixel window with skin borders of 4 + 4 and a 16-pixel native frame becomes 420 - (8 -
    // 16) = 428 wide. The height is computed the same way from the top and bottom borders and the
    // menu line.
    const int width = (r.right - r.left) - (leftWidth_ + rightWidth_ - nativeFrame_.cx);
    const int height =
        (r.bottom - r.top) - (topHeight_ + bottomHeight_ + menuHeight_ - nativeFrame_.cy);
    SetWindowPos(window_, nullptr, at.x, at.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  } else {
    // A maximised (or minimised) window keeps its state; only the frame is
    // computed again by the system.
    FrameChanged();
  }
  if (regionSet_) {
    SetWindowRgn(window_, nullptr, TRUE);
    regionSet_ = false;
    region_ = nullptr;
  }
  RedrawWindow(window_, nullptr, nullptr,
               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// hotButton_ points into buttons_, so both go together.
void TSkinForm::FreeSkinObjects() {
  hotButton_ = nullptr;
  buttons_.clear();
  captionBitmap_.reset();
}

void TSkinForm::UpdateSkin() {
  if (!skinData_) return;
  // A window without a caption gets no skin borders and no menu line.
  if (borderKind_ == TBorderKind::NoCaption) {
    leftWidth_ = topHeight_ = rightWidth_ = bottomHeight_ = 0;
    menuHeight_ = 0;
  } else {
    // Gives one frame's thickness. Side borders divide the picture's width by the frame count and
    // top and bottom borders divide its height, with a count below 1 taken as 1; a 12-pixel-wide
    // left border with 3 frames gives 4. A missing border gives 0.
    auto across = [](const TDataSkinBorder* b) {
      return b ? BitmapSize(b->Bitmap.get()).cx / std::max(1, b->Frame) : 0;
    };
    auto down = [](const TDataSkinBorder* b) {
      return b ? BitmapSize(b->Bitmap.get()).cy / std::max(1, b->Frame) : 0;
    };
    leftWidth_ = across(skinData_->LeftBorder());
    rightWidth_ = across(skinData_->RightBorder());
    topHeight_ = down(skinData_->TopBorder());
    bottomHeight_ = down(skinData_->BottomBorder());
  }
  BuildCaptionButtons();
}

void TSkinForm::SetCaptionStyle(bool on) {
  // Only windows flagged at attach have their caption style switched. The style is read again
  // first, so other bits set in the meantime are kept, and style_ holds the result.
  if (!(windowButtons_ & kBtnNativeCaptionRemoved)) return;
  style_ = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
  style_ = on ? (style_ | WS_CAPTION) : (style_ & ~static_cast<DWORD>(WS_CAPTION));
  SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(style_));
}

// Neither moves nor sizes the window; SWP_FRAMECHANGED makes the system measure the frame again
// through WM_NCCALCSIZE.
void TSkinForm::FrameChanged() {
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TSkinForm::FitToSkinFrame(bool useClient) {
  ReadShowState();
  // A maximised window only has its frame measured again.
  if (showState_ == TShowState::Maximized) {
    FrameChanged();
    return;
  }
  RECT client = clientRect_;
  // The client size saved at start is used unless the live one is asked for, the window is a
  // dialog or a skin change is in progress. A 300 by 200 client with borders of 4, 24, 4 and 4 and
  // a 20-pixel menu line gives a 308 by 248 window.
  if (useClient || dialogClass_ || state_ == kStateChanging) GetClientRect(window_, &client);
  int width = (client.right - client.left) + leftWidth_ + rightWidth_;
  const int height = (client.bottom - client.top) + topHeight_ + bottomHeight_ + menuHeight_;
  if (dialogClass_ && !useClient && skinData_) {
    // A dialog is widened to show its whole title; its controls move to
    // stay centred.
    const std::wstring text = CaptionText();
    const ui::TClientDC dc(window_);
    const ui::TSelectedObject font(dc.Handle(), CaptionTextFont());
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    const TDataSkinTitle* title = skinData_->Title();
    const int needed = title->Left + (r.right - r.left) + title->Right;
    if (needed > width) {
      // Half of the extra width, so the controls stay centred: a width of 308 and a needed width
      // of 340 move each child 16 pixels right and make the window 340 wide.
      const int shift = (needed - width) / 2;
      for (HWND c = GetWindow(window_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT cr{};
        GetWindowRect(c, &cr);
        POINT p{cr.left, cr.top};
        ScreenToClient(window_, &p);
        SetWindowPos(c, nullptr, p.x + shift, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      width = needed;
    }
  }
  SetWindowPos(window_, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// With no saved procedure, the default Unicode procedure answers.
void TSkinForm::Previous(ui::TMessage& m) {
  WNDPROC proc = previousProc_;
  if (!proc) {
    m.Result = DefWindowProcW(window_, m.Msg, m.WParam, m.LParam);
    return;
  }
  m.Result = unicode_ ? CallWindowProcW(proc, window_, m.Msg, m.WParam, m.LParam)
                      : CallWindowProcA(proc, window_, m.Msg, m.WParam, m.LParam);
}

// Runs once, on WM_SKINSTART.
void TSkinForm::StartSkinning() {
  started_ = true;
  BuildIconBitmap();
  GetClientRect(window_, &clientRect_);
  RECT wr{};
  GetWindowRect(window_, &wr);
  // The native frame is measured before any fitting, because Unhook needs it to give the client
  // area back. A 316 by 239 window with a 300 by 200 client gives 16 by 39.
  nativeFrame_.cx = (wr.right - wr.left) - (clientRect_.right - clientRect_.left);
  nativeFrame_.cy = (wr.bottom - wr.top) - (clientRect_.bottom - clientRect_.top);
  if (skinMenu_) skinMenu_->BuildItems();
  if (manager_ && manager_->StartupHide()) manager_->ClearStartupHide();
  SkinControls();
  ReadShowState();
  // Fitting happens only when starting from the attached state. kStateFitting marks the resize
  // that fitting causes, and the state is already running by the time the region is updated.
  if (state_ == kStateAttached) {
    if (formKind_ == TFormKind::MdiChild) {
      if (showState_ == TShowState::Normal) {
        state_ = kStateFitting;
        FitToSkinFrame(false);
        state_ = kStateRunning;
        UpdateRegion();
      } else if (showState_ == TShowState::Minimized) {
        SetCaptionStyle(true);
      }
    } else if (!childWindow_ && borderKind_ != TBorderKind::NoCaption &&
               showState_ != TShowState::Minimized) {
      state_ = kStateFitting;
      FitToSkinFrame(false);
      state_ = kStateRunning;
      if (showState_ == TShowState::Maximized)
        FrameChanged();
      else
        UpdateRegion();
    }
  }
  state_ = kStateRunning;
  SendMessageW(window_, CM_SKINANNOUNCE, 0, kSkinMark);
  // The hover timer runs only while this window is active.
  if (hoverTimer_) hoverTimer_->SetEnabled(GetActiveWindow() == window_);
  RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void TSkinForm::ApplySkinChange() {
  if (form_ && skinData_) {
    form_->SetColor(static_cast<ui::TColor>(skinData_->Colours().ButtonFace));
    for (int i = 0; i < static_cast<int>(form_->ComponentCount()); ++i)
      if (auto* owned = base::As<ui::TCustomForm>(form_->Components(i)))
        owned->SetColor(static_cast<ui::TColor>(skinData_->Colours().ButtonFace));
  }
  state_ = kStateChanging;
  // A copy: a control skin may go while another repaints. While the state
  // says changing, they only invalidate: the redraw below paints them all
  // at once.
  const std::vector<TSkinControl*> controls = skinControls_;
  for (TSkinControl* c : controls)
    if (std::find(skinControls_.begin(), skinControls_.end(), c) != skinControls_.end()) {
      c->ForgetDrawings();
      c->SkinChanged();
    }
  if (frameSkinning_) {
    FreeSkinObjects();
    UpdateSkin();
    // A skin change keeps the current client area, because FitToSkinFrame is told to read it live.
    if (!childWindow_ && borderKind_ != TBorderKind::NoCaption) FitToSkinFrame(true);
    // skinChange_ is set only around the region update.
    skinChange_ = true;
    UpdateRegion();
    skinChange_ = false;
  }
  SendMessageW(window_, CM_SKINANNOUNCE, 0, kSkinMark);
  state_ = kStateRunning;
  RedrawWindow(window_, nullptr, nullptr,
               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TSkinForm::WndProc(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_NCPAINT:
      // Before skinning starts, the native frame is not painted.
      if (state_ == kStateAttached) {
        m.Result = 0;
        return;
      }
      break;
    case WM_CTLCOLORBTN:
      Previous(m);
      // Without a framework form, the button's DC draws text without a background, and the brush
      // the previous procedure returned is kept.
      if (!form_) SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
      return;
    case 0xAE:  // the system's own caption redraw
      m.Result = 0;
      return;
    case WM_INITMENUPOPUP:
      // A non-zero high word in lParam marks the window menu and gives kind 2; any other popup
      // gives kind 1.
      if (manager_) manager_->SetMenuKind(HIWORD(m.LParam) ? 2 : 1);
      Previous(m);
      return;
    case WM_MEASUREITEM:
      // The items of a menu this skin opened and marked owner-drawn.
      if (TOwnerDrawnMenu* drawn = TOwnerDrawnMenu::Current();
          drawn && drawn->Measure(window_, *reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam))) {
        m.Result = TRUE;
        return;
      }
      break;
    case WM_DRAWITEM:
      if (TOwnerDrawnMenu* drawn = TOwnerDrawnMenu::Current();
          drawn && drawn->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam))) {
        m.Result = TRUE;
        return;
      }
      break;
    case WM_NCACTIVATE:
      if (state_ == kStateAttached && formKind_ != TFormKind::MdiChild) {
        // Activation changes are never refused; only the native caption
        // is kept from painting before the skin starts.
        active_ = m.WParam ? 1 : 0;
        m.Result = 1;
        return;
      }
      break;
    case WM_ERASEBKGND:
      Previous(m);
      // Without a framework form, the client area is filled with the skin's button face and the
      // erase is reported as done.
      if (!form_ && skinData_ && skinData_->ButtonFaceBrush()) {
        RECT r{};
        GetClientRect(window_, &r);
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, skinData_->ButtonFaceBrush());
        m.Result = 1;
      }
      return;
    case WM_NCDESTROY:
      // kStateDestroying lets ReleaseHooks destroy a menu the bar took. The previous procedure is
      // called after the hooks are released, and kStateDestroyed keeps the destructor from
      // releasing them again.
      state_ = kStateDestroying;
      ReleaseHooks();
      Previous(m);
      state_ = kStateDestroyed;
      return;
    case WM_CTLCOLORSTATIC:
      Previous(m);
      if (!form_ && skinData_ && skinData_->ButtonFaceBrush()) {
        SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
        m.Result = reinterpret_cast<LRESULT>(skinData_->ButtonFaceBrush());
      }
      return;
    case WM_SKINSTART:
      // Only the marked start parameter starts the skin, and only once.
      if (m.LParam == kSkinStartParam && !started_) StartSkinning();
      return;
    case WM_SKINSCROLLRESET:
      m.Result = ResetScrollSkin(*this, reinterpret_cast<HWND>(m.WParam)) ? 1 : 0;
      return;
    case WM_SKINQUERY:
      m.Result = 1;
      return;
    case WM_SKINCHANGED:
      ApplySkinChange();
      return;
    default:
      break;
  }
  // Without frame skinning, every other message goes straight to the window's own procedure.
  if (!frameSkinning_) {
    Previous(m);
    return;
  }
  // Stage2's result tells Stage3 whether the previous procedure still has to see a message that
  // Stage3 does not handle itself.
  const bool passOn = Stage2(m);
  Stage3(m, passOn);
}

bool TSkinForm::Stage2(ui::TMessage& m) {
  // Child windows other than MDI children get no frame handling; returning false keeps Stage3 from
  // passing the message on a second time.
  if (childWindow_ && formKind_ != TFormKind::MdiChild) {
    Previous(m);
    return false;
  }
  switch (m.Msg) {
    case WM_SYSCOMMAND: {
      // The command is first tried as a keyboard menu command, unless a menu is being tracked.
      if (!menuTracking_ && KeyboardMenu(m)) return false;
      // The low four bits of a system command belong to the system, so they are masked off.
      const UINT command = static_cast<UINT>(m.WParam) & 0xFFF0;
      if (command == SC_MINIMIZE) {
        // showState_ is set before the command reaches the window's procedure.
        showState_ = TShowState::Minimized;
        KeepSystemMenuStyle();
        if (formKind_ == TFormKind::MdiChild) SetCaptionStyle(true);
      } else if (command == SC_MAXIMIZE) {
        showState_ = TShowState::Maximized;
      } else if (command == SC_RESTORE) {
        showState_ = TShowState::Normal;
        if (formKind_ == TFormKind::MdiChild) SetCaptionStyle(false);
      }
      Previous(m);
      return false;
    }
    case WM_COMMAND: {
      const UINT id = LOWORD(m.WParam);
      switch (id) {
        case SC_SIZE: case SC_MOVE: case SC_MINIMIZE: case SC_MAXIMIZE: case SC_NEXTWINDOW:
        case SC_PREVWINDOW: case SC_CLOSE: case SC_RESTORE:
          // A menu command that carries one of these system command ids is posted back as
          // WM_SYSCOMMAND instead of reaching the window's procedure.
          PostMessageW(window_, WM_SYSCOMMAND, id, 0);
          m.Result = 0;
          return false;
        default:
          Previous(m);
          return false;
      }
    }
    case WM_WINDOWPOSCHANGED:
      ReadShowState();
      Previous(m);
      return false;
    case WM_ACTIVATE:
      active_ = LOBYTE(LOWORD(m.WParam)) != 0 ? 1 : 0;
      // Only the active flag is noted here; Stage3 handles the message.
      return true;
    case WM_NCACTIVATE:
      active_ = m.WParam ? 1 : 0;
      return true;
    case WM_GETMINMAXINFO:
      Previous(m);
      ReadShowState();
      // The native caption comes back while the window is minimised, and for an MDI child while it
      // is maximised, where Stage3 leaves the frame to the system.
      SetCaptionStyle(showState_ == TShowState::Minimized ||
                      (showState_ == TShowState::Maximized && formKind_ == TFormKind::MdiChild));
      return false;
    case ui::CM_MENUCHANGED:
      Previous(m);
      MenuChanged();
      return false;
    case WM_SKINMENUOPEN: {
      const POINT p = ToWindowPoint(m.LParam);
      // A caption button under the point takes precedence over the menu line.
      if (!ButtonAt(p)) {
        const int item = MenuItemAt(p);
        if (item >= 0) OpenMenuLineItem(item);
      }
      m.Result = 0;
      return false;
    }
    case WM_SIZE:
      // The size handling runs once; the window's own procedure gets the
      // message once.
      OnSize(m);
      return false;
    default:
      return true;
  }
}

// The previous procedure sees WM_SIZE first. The region is updated only while running or changing,
// never for a minimised window, and for an MDI child only in the normal state.
void TSkinForm::OnSize(ui::TMessage& m) {
  Previous(m);
  if (m.WParam == SIZE_RESTORED) showState_ = TShowState::Normal;
  else if (m.WParam == SIZE_MINIMIZED) showState_ = TShowState::Minimized;
  else if (m.WParam == SIZE_MAXIMIZED) showState_ = TShowState::Maximized;
  if (showState_ != TShowState::Minimized &&
      (state_ == kStateRunning || state_ == kStateChanging) &&
      (formKind_ != TFormKind::MdiChild || showState_ == TShowState::Normal))
    UpdateRegion();
}

void TSkinForm::Stage3(ui::TMessage& m, bool passOn) {
  // Until the skin starts, and while an MDI child is maximised, the system keeps the frame and
  // messages are only passed on.
  const bool running =
      state_ != kStateAttached &&
      !(formKind_ == TFormKind::MdiChild && showState_ == TShowState::Maximized);
  if (!running) {
    if (passOn) Previous(m);
    return;
  }
  // Skin mark queries are answered before anything else.
  if (AnswerSkinMark(m)) return;
  switch (m.Msg) {
    case WM_NCACTIVATE:
      NcActivate(m);
      return;
    case WM_WINDOWPOSCHANGING:
      Previous(m);
      return;
    case WM_NCCALCSIZE:
      NcCalcSize(m);
      return;
    case WM_NCHITTEST:
      NcHitTest(m);
      return;
    case WM_NCPAINT:
      NcPaint(m);
      return;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
      if (!NcMouse(m)) Previous(m);
      return;
    case WM_SKINREPAINTFRAME:
      PaintFrame(nullptr);
      return;
    default:
      if (passOn) Previous(m);
      return;
  }
}

void TSkinForm::NcActivate(ui::TMessage& m) {
  // The hover timer follows activation.
  active_ = m.WParam ? 1 : 0;
  if (hoverTimer_) hoverTimer_->SetEnabled(active_ != 0);
  if (formKind_ == TFormKind::MdiChild) Previous(m);
  PaintFrame(nullptr);
  // TRUE lets the activation change go ahead.
  m.Result = 1;
}

void TSkinForm::NcCalcSize(ui::TMessage& m) {
  // With wParam zero, the rectangle holds the window rectangle and becomes the client rectangle. A
  // window of (0,0,308,248) with borders of 4, 24, 4 and 4 and a 20-pixel menu line gives
  // (4,44,304,244). The clamps keep the rectangle from turning inside out when the window is
  // smaller than its borders.
  if (!m.WParam) {
    // The system's own answer sizes a window whose frame it keeps.
    if (borderKind_ == TBorderKind::NoCaption) {
      Previous(m);
      return;
    }
    auto* r = reinterpret_cast<RECT*>(m.LParam);
    const RECT w = *r;
    *r = RECT{w.left + leftWidth_, w.top + topHeight_ + menuHeight_, w.right - rightWidth_,
              w.bottom - bottomHeight_};
    if (r->right < r->left) r->right = r->left;
    if (r->bottom < r->top) r->bottom = r->top;
    m.Result = 0;
    return;
  }
  auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
  // The proposed window rectangle is kept before the previous procedure changes it, and the client
  // rectangle is computed from it; an MDI child that is not in the normal state keeps the system's
  // answer.
  const RECT w = p->rgrc[0];
  Previous(m);
  if (borderKind_ != TBorderKind::NoCaption &&
      !(formKind_ == TFormKind::MdiChild && showState_ != TShowState::Normal)) {
    RECT c{w.left + leftWidth_, w.top + topHeight_ + menuHeight_, w.right - rightWidth_,
           w.bottom - bottomHeight_};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    p->rgrc[0] = c;
  }
  // The destination's valid area is the new client area, which WVR_VALIDRECTS tells the system to
  // use.
  p->rgrc[1] = p->rgrc[0];
  m.Result = WVR_VALIDRECTS;
}

void TSkinForm::NcHitTest(ui::TMessage& m) {
  Previous(m);
  // Only points the system calls nowhere or caption are refined; borders and buttons keep the
  // system's answer.
  if (m.Result != HTNOWHERE && m.Result != HTCAPTION) return;
  if (borderKind_ == TBorderKind::NoCaption) return;
  POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  ScreenToClient(window_, &p);
  if (!(formKind_ == TFormKind::MdiChild && showState_ == TShowState::Minimized)) {
    // Client coordinates become window coordinates by adding the left border, and the top border
    // plus the menu line; a minimised MDI child's point is left as it is.
    p.x += leftWidth_;
    p.y += topHeight_ + menuHeight_;
  }
  // Below the top 3 pixels a point is caption, and inside the menu line it is menu. With a
  // 24-pixel top border and a 20-pixel menu line, y 30 gives HTMENU, y 10 gives HTCAPTION and y 2
  // keeps the system's answer.
  if (p.y > 3) m.Result = HTCAPTION;
  if (p.y > topHeight_ && p.y <= topHeight_ + menuHeight_ && menuHeight_ > 0) m.Result = HTMENU;
}

void TSkinForm::KeepSystemMenuStyle() {
  // Puts WS_SYSMENU back only on windows that had it at attach.
  if (!(windowButtons_ & kBtnSysMenu)) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
  if (!(style & WS_SYSMENU)) SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(style | WS_SYSMENU));
}

void TSkinForm::NcPaint(ui::TMessage& m) {
  // A minimised window keeps its system menu style: it shows no caption
  // buttons of the system's then, and its menu must stay reachable.
  const bool minimized = showState_ == TShowState::Minimized || IsIconic(window_);
  if (!(windowButtons_ & kBtnNativeCaptionRemoved) && !minimized) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
    if (style & WS_SYSMENU)
      SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_SYSMENU)));
  }
  // A maximised MDI child and a window without a caption are painted by the system.
  if (formKind_ == TFormKind::MdiChild && showState_ == TShowState::Maximized) {
    Previous(m);
    return;
  }
  if (borderKind_ == TBorderKind::NoCaption) {
    Previous(m);
    return;
  }
  PaintFrame(nullptr);
  m.Result = 0;
}

bool TSkinForm::KeyboardMenu(ui::TMessage& m) {
  // The bar's menu: the window itself shows none while the bar has it.
  if ((static_cast<UINT>(m.WParam) & 0xFFF0) != SC_KEYMENU) return false;
  const wchar_t key = static_cast<wchar_t>(LOWORD(m.LParam));
  if (key == L' ') {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    // Only the skinned system menu opens; the system's own would follow it.
    ShowSystemMenu(origin);
    m.Result = 0;
    return true;
  }
  // A '-' key and a captured mouse are left to the system.
  if (key == L'-' || GetCapture()) return false;
  const HMENU menu = skinMenu_ ? skinMenu_->Menu() : GetMenu(window_);
  if (!menu || menuHeight_ == 0) return false;
  int found = -1;
  // A key of zero selects the first item. Otherwise the first enabled item whose text has '&'
  // before the key, in either letter case, is chosen: 'f' finds "&File". Item texts are read up to
  // 127 characters.
  if (key == 0) {
    found = GetMenuItemCount(menu) > 0 ? 0 : -1;
  } else {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count && found < 0; ++i) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 127, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      if (state & (MF_GRAYED | MF_DISABLED)) continue;
      for (const wchar_t* c = text; *c && found < 0; ++c)
        if (c[0] == L'&' && c[1] && std::towupper(c[1]) == std::towupper(key)) found = i;
    }
  }
  if (found < 0) return false;
  OpenMenuLineItem(found);
  m.Result = 1;
  return true;
}

void TSkinForm::MenuChanged() {
  // The menu changed through the framework (a new menu, an item checked, an
  // action update): the handle is read from the window again, the frame
  // fitted to a menu line that came or went, and the menu line repainted.
  HMENU current = GetMenu(window_);
  // A framework form's menu wins over the window's own. Without a form, the bar's menu stands in
  // when the window holds none.
  auto* form = base::As<ui::TCustomForm>(form_);
  if (form)
    current = form->Menu() ? form->Menu()->Handle() : nullptr;
  else if (!current && skinMenu_)
    current = skinMenu_->Menu();
  windowMenu_ = current;
  const int height =
      (windowMenu_ && formKind_ != TFormKind::MdiChild) ? GetSystemMetrics(SM_CYMENU) : 0;
  // The frame is fitted again only when the menu line came or went.
  const bool lineChanged = height != menuHeight_;
  menuHeight_ = height;
  if (frameSkinning_ && height > 0) {
    // The bar takes the new menu (or the changed one) and is built again.
    if (!skinMenu_) skinMenu_ = std::make_unique<TSkinMenu>(this, skinData_);
    if (form) skinMenu_->SetMainMenu(form->Menu());
    skinMenu_->SetMenu(current);
    // Items are rebuilt only after start; StartSkinning builds them the first time.
    if (started_) skinMenu_->RebuildItems();
  } else if (skinMenu_) {
    skinMenu_.reset();
  }
  // Before the skin starts, nothing is fitted or painted.
  if (state_ == kStateAttached) return;
  if (lineChanged) FitToSkinFrame(true);
  PaintFrame(nullptr);
}

bool TSkinForm::AnswerSkinMark(ui::TMessage& m) {
  // Both messages are consumed whatever lParam holds. CM_SKINPAINTWND paints into the given DC
  // only when it gets both the mark and a DC. CM_SKINPRESENT answers the mark to the mark and 1 to
  // anything else.
  switch (m.Msg) {
    case CM_SKINPAINTWND:
      if (m.LParam == kSkinMark) {
        if (m.WParam) PaintFrame(reinterpret_cast<HDC>(m.WParam));
        m.Result = kSkinMark;
      }
      return true;
    case CM_SKINPRESENT:
      m.Result = m.LParam == kSkinMark ? kSkinMark : 1;
      return true;
    default:
      return false;
  }
}

// Runs on the framework form's hook, ahead of the form's own handling.
void TSkinForm::FormWindowProc(ui::TMessage& m, const ui::THookNext& next) {
  if (AnswerSkinMark(m)) return;
  switch (m.Msg) {
    case WM_SETTEXT: {
      next(m);
      // After the caption text changes, a minimised window repaints its frame at once, and any
      // other window has its frame measured again.
      if (!IsWindowVisible(window_)) return;
      ReadShowState();
      if (showState_ == TShowState::Minimized)
        PaintFrame(nullptr);
      else
        FrameChanged();
      return;
    }
    case ui::CM_MENUCHANGED:
      next(m);
      if (attached_) MenuChanged();
      return;
    default:
      next(m);
      return;
  }
}

void TSkinForm::HoverTimer() {
  // Runs every 250 ms while the timer is on, but does nothing while a menu is tracked. Each hot
  // item is let go once the cursor has moved off it.
  if (menuTracking_) return;
  if (!form_ && hotControl_) {
    POINT at{};
    GetCursorPos(&at);
    // A skinned control's rectangle is in screen coordinates, so the cursor position is used as
    // read.
    if (!PtInRect(&hotControl_->WindowRect, at)) {
      TSkinControl* hot = hotControl_;
      hotControl_ = nullptr;
      hot->SendMouseLeave();
    }
  }
  if (skinMenu_ && skinMenu_->Hot()) {
    POINT at{};
    GetCursorPos(&at);
    RECT wr{};
    GetWindowRect(window_, &wr);
    // The menu bar's items and the caption buttons are in window coordinates: a cursor at
    // (500,300) over a window at (400,250) becomes (100,50).
    const POINT inWindow{at.x - wr.left, at.y - wr.top};
    if (!PtInRect(&skinMenu_->Hot()->Rect, inWindow)) skinMenu_->Hot()->MouseLeave();
  }
  if (!hotButton_) return;
  POINT p{};
  GetCursorPos(&p);
  RECT wr{};
  GetWindowRect(window_, &wr);
  p.x -= wr.left;
  p.y -= wr.top;
  if (!PtInRect(&hotButton_->Rect, p)) ForgetHot();
}

void TSkinForm::ForgetHot() {
  if (!hotButton_) return;
  TWinSysButton* b = hotButton_;
  // The pointer is cleared before the repaint, and the button is drawn in its normal frame: 1 when
  // active, 4 when not.
  hotButton_ = nullptr;
  b->MouseState = TButtonMouseState::Normal;
  PaintCaptionButton(*b, active_ ? 1 : 4);
}

int TSkinForm::GdiObjectCount() const {
  // Counts the GDI objects held, from 0 to 3.
  return (iconBitmap_ ? 1 : 0) + (captionBitmap_ ? 1 : 0) + (menuFont_ ? 1 : 0);
}

}  // namespace skin
