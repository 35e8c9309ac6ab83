/*
 * Tracks the registered skin data components and owns one TSkinForm per skinned window in forms_.
 * A CBT hook on the installing thread reaches the manager through t_hookManager and calls AddForm
 * on window creation and activation. AddForm filters the window, picks skin data through
 * FindSkinData, creates the form skin and posts WM_SKINSTART to it. Requests to skin, unskin or
 * apply a changed skin are stored by PostAction and carried out later by DoTimer on a one-shot
 * timer. startCounter_ is 0 until the first activation and is set to 4 during teardown, which
 * makes RemoveForm and DropStaleForms leave forms_ alone.
 */
#include "skin/engine/forms/skin_manager.h"

#include "skin/engine/controls/skin_spy.h"

#include <algorithm>
#include <cwctype>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_utils.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/timer.h"

namespace skin {

namespace {

// The manager whose hook runs on this thread (the hook procedure has no
// other way to reach it).
thread_local TSkinManage* t_hookManager = nullptr;

// Reads at most 100 characters of the class name; the result is empty if the call fails.
std::wstring ClassNameOf(HWND window) {
  wchar_t name[101] = {};
  GetClassNameW(window, name, 100);
  return name;
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

}  // namespace

// The timer starts disabled with a 100 ms default; PostAction sets its interval and starts it, and
// DoTimer stops it on each tick.
TSkinManage::TSkinManage() : timer_(std::make_unique<ui::TTimer>(nullptr)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(100);
  timer_->SetOnTimer([this](base::TComponent*) { DoTimer(); });
}

// startCounter_ is set to 4 before ReleaseForms, so any RemoveForm calls made while the form skins
// are deleted return at once and leave forms_ unchanged.
TSkinManage::~TSkinManage() {
  // The hook goes first: no window is attached while the rest is undone.
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (t_hookManager == this) t_hookManager = nullptr;
  startCounter_ = 4;
  skinningOn_ = false;
  timer_.reset();
  if (!forms_.empty()) ReleaseForms();
  forms_.clear();
  skinData_.clear();
}

// Null when the global manager is not a TSkinManage.
TSkinManage* TSkinManage::Instance() { return dynamic_cast<TSkinManage*>(SkinManager()); }

// Null and duplicate entries are ignored. Only the first main form skin data becomes
// mainSkinData_; later ones do not replace it.
void TSkinManage::AddSkinData(TSkinData* skinData) {
  if (!skinData || std::find(skinData_.begin(), skinData_.end(), skinData) != skinData_.end())
    return;
  skinData_.push_back(skinData);
  if (!mainSkinData_ && skinData->SkinFormtype == TSkinFormType::sfMainform)
    mainSkinData_ = skinData;
}

// A pending timer action for this data is cancelled. Forms are then unskinned from the back, so
// erasing index i never moves an entry that has not been checked yet.
void TSkinManage::RemoveSkinData(TSkinData* skinData) {
  std::erase(skinData_, skinData);
  if (mainSkinData_ == skinData) mainSkinData_ = nullptr;
  if (currentSkinData_ == skinData) {
    currentSkinData_ = nullptr;
    pendingAction_ = 0;
    if (timer_) timer_->SetEnabled(false);
  }
  // Form skins of this component can no longer paint from it.
  for (std::size_t i = forms_.size(); i-- > 0;)
    if (forms_[i]->SkinData() == skinData) UnskinOne(i);
}

// Installs at most one hook, limited to the current thread. t_hookManager is set only when the
// hook is installed.
void TSkinManage::InstallHook() {
  if (hook_) return;
  hook_ = SetWindowsHookExW(WH_CBT, CBTHookProc, nullptr, GetCurrentThreadId());
  if (hook_) t_hookManager = this;
}

// Exceptions are caught here and never leave the system callback. The message is passed to the
// next hook in every case, including when no manager is set.
LRESULT CALLBACK TSkinManage::CBTHookProc(int code, WPARAM wParam, LPARAM lParam) {
  TSkinManage* self = t_hookManager;
  HHOOK hook = self ? self->hook_ : nullptr;
  if (self && code >= 0) {
    try {
      const HWND window = reinterpret_cast<HWND>(wParam);
      switch (code) {
        case HCBT_CREATEWND: {
          // A size grip is skinned by its parent's form skin; an MDI child
          // is skinned as it is made.
          const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
          if (create && create->lpcs && (create->lpcs->style & SBS_SIZEGRIP) &&
              Lower(ClassNameOf(window)) == L"scrollbar")
            if (TSkinForm* parent = self->FindForm(create->lpcs->hwndParent)) parent->SkinNativeWindow(window);
          if (create && create->lpcs && (create->lpcs->dwExStyle & WS_EX_MDICHILD))
            self->AddForm(window);
          break;
        }
        case HCBT_ACTIVATE:
          // The first activation moves startCounter_ from 0 to 1; from then on PostAction runs its
          // actions through the timer.
          if (self->startCounter_ == 0) self->startCounter_ = 1;
          self->AddForm(window);
          break;
        default:
          break;
      }
    } catch (...) {
      ui::HandleEscapedException();
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

// Looks through the application's screen forms first, then falls back to FindControl.
ui::TWinControl* TSkinManage::FindVCLForm(HWND window) {
  if (!window) return nullptr;
  if (ui::Screen)
    for (int i = 0; i < ui::Screen->FormCount(); ++i) {
      ui::TCustomForm* form = ui::Screen->Forms(i);
      if (form->HandleAllocated() && form->Handle() == window) return form;
    }
  return FindControl(window);
}

// Returns true only when a new form skin was created; every other path returns false.
bool TSkinManage::AddForm(HWND window) {
  if (!skinningOn_ || !IsWindow(window)) return false;
  DropStaleForms();
  if (SendMessageW(window, WM_SKINQUERY, 0, 0) == 1 || FindForm(window)) return false;
  ui::TWinControl* form = FindVCLForm(window);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  // Child windows are accepted only during a bulk add, or when they are MDI children or their
  // parent is an MDI client.
  if (!bulkAdd_ && (style & WS_CHILD) && !(exStyle & WS_EX_MDICHILD) &&
      Lower(ClassNameOf(GetParent(window))) != L"mdiclient")
    return false;
  const std::wstring className = ClassNameOf(window);
  // A window without a form that belongs to another module is skipped unless it has the standard
  // dialog class.
  if (!form && reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) !=
                   GetModuleHandleW(nullptr) &&
      className != L"#32770")
    return false;
  RECT r{};
  GetWindowRect(window, &r);
  // Windows of zero area are skipped, except MDI children, which are taken as soon as they are
  // created.
  if ((r.right - r.left) * (r.bottom - r.top) == 0 && !(exStyle & WS_EX_MDICHILD)) return false;
  if (form && form->Tag == 99) return false;
  if (className.find(L"TcxPopupEditPopupWindow") != std::wstring::npos ||
      className == L"TApplication")
    return false;
  if (!CanSkinForm(window, className)) return false;
  TSkinData* skinData = FindSkinData(window);
  if (!skinData || skinData->SkinMissing()) return false;
  // forms_ owns the new form skin. It is added to the list before HookForm or AttachWindow is
  // called.
  auto formSkin = std::make_unique<TSkinForm>(this, window);
  TSkinForm* raw = formSkin.get();
  forms_.push_back(std::move(formSkin));
  if (form)
    raw->HookForm(skinData, form);
  else
    raw->AttachWindow(skinData);
  PostMessageW(window, WM_SKINSTART, 0, kSkinStartParam);
  return true;
}

// Only forms that have a handle, are visible and are top-level are passed on.
void TSkinManage::AddVCLForm(ui::TCustomForm* form) {
  if (!form || !form->HandleAllocated()) return;
  const HWND window = form->Handle();
  if (!IsWindowVisible(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return;
  AddForm(window);
}

// The TSkinSpy component on the child is reused if one exists, otherwise a new one is created with
// the child as owner. It is then pointed at the host's form skin.
void TSkinManage::AddNestedForm(ui::TCustomForm* host, ui::TCustomForm* child) {
  if (!child || !host) return;
  TSkinForm* hostSkin = FindForm(host->Handle());
  if (!hostSkin) return;
  // One mark per child, naming the host it was last placed in.
  TSkinSpy* spy = nullptr;
  for (int i = 0; i < child->ComponentCount() && !spy; ++i) spy = base::As<TSkinSpy>(child->Components(i));
  if (!spy) spy = new TSkinSpy(child);
  spy->SkinForm = hostSkin;
  hostSkin->SkinNestedForm(child);
}

// Entries in the destroyed state are ignored, so a new skin can be made for a window whose old
// skin is still in the list.
TSkinForm* TSkinManage::FindForm(HWND window) const {
  for (const auto& f : forms_)
    if (f->Window() == window && f->State() != kStateDestroyed) return f.get();
  return nullptr;
}

// During teardown (startCounter_ == 4) the list is left as it is, because ReleaseForms has already
// taken the entry out.
void TSkinManage::RemoveForm(const TSkinForm* formSkin) {
  if (startCounter_ == 4) return;
  auto it = std::find_if(forms_.begin(), forms_.end(),
                         [formSkin](const auto& f) { return f.get() == formSkin; });
  if (it != forms_.end()) {
    it->release();  // the caller is that object's destructor
    forms_.erase(it);
  }
}

// Order of preference: only-this-form data owned by this window, then dialog data for message
// forms and standard dialogs, then main form data, then the first registered entry. Within each
// loop the last match wins; with two sfDialog entries, the second one is used.
TSkinData* TSkinManage::FindSkinData(HWND window) const {
  TSkinData* found = nullptr;
  for (TSkinData* d : skinData_)
    if (d->SkinFormtype == TSkinFormType::sfOnlyThisForm)
      if (auto* owner = base::As<ui::TWinControl>(d->Owner());
          owner && owner->HandleAllocated() && owner->Handle() == window)
        found = d;
  if (found) return found;
  const std::wstring cls = Lower(ClassNameOf(window));
  if (cls == L"tmessageform" || cls == L"#32770")
    for (TSkinData* d : skinData_)
      if (d->SkinFormtype == TSkinFormType::sfDialog) found = d;
  if (found) return found;
  for (TSkinData* d : skinData_)
    if (d->SkinFormtype == TSkinFormType::sfMainform) found = d;
  if (found) return found;
  return skinData_.empty() ? nullptr : skinData_.front();
}

// With no main skin data every window is allowed. Classes containing "preview" are refused unless
// xoPreview is set. DoFormSkin can then change the result either way.
bool TSkinManage::CanSkinForm(HWND window, const std::wstring& className) const {
  if (!mainSkinData_) return true;
  bool result = true;
  if (!(mainSkinData_->Options & Bit(TSkinOption::xoPreview)) &&
      Lower(className).find(L"preview") != std::wstring::npos)
    result = false;
  mainSkinData_->DoFormSkin(window, className, result);
  return result;
}

// Deletes form skins whose state is destroyed, walking backwards so that erasing an entry does not
// skip the one after it.
void TSkinManage::DropStaleForms() {
  if (startCounter_ == 4) return;
  for (std::size_t i = forms_.size(); i-- > 0;)
    if (forms_[i]->State() == kStateDestroyed) {
      std::unique_ptr<TSkinForm> gone = std::move(forms_[i]);
      forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Turns skinning off. Each form skin is taken out of the list before ReleaseHooks runs and before
// it is deleted at the end of the loop pass.
void TSkinManage::ReleaseForms() {
  skinningOn_ = false;
  while (!forms_.empty()) {
    std::unique_ptr<TSkinForm> f = std::move(forms_.back());
    forms_.pop_back();
    f->ReleaseHooks();
  }
}

// The form skin is taken out of the list before it is unhooked and deleted. A window that still
// exists is then invalidated and repainted, so it is drawn without the skin.
void TSkinManage::UnskinOne(std::size_t index) {
  std::unique_ptr<TSkinForm> f = std::move(forms_[index]);
  forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(index));
  const HWND window = f->Window();
  if (f->State() != kStateDestroyed) f->Unhook();
  f.reset();
  if (IsWindow(window)) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
}

// The interval is at least 1 ms, so 0 becomes 1. Turning the timer off and back on restarts the
// wait, and only the last posted action runs.
void TSkinManage::PostAction(int action, int intervalMs) {
  pendingAction_ = action;
  timer_->SetInterval(static_cast<unsigned>(std::max(intervalMs, 1)));
  if (startCounter_ == 0) {
    // Nothing is on the screen yet: the first activation skins through the hook.
    if (action == 1) skinningOn_ = true;
    if (action == 2) skinningOn_ = false;
    return;
  }
  timer_->SetEnabled(false);
  timer_->SetEnabled(true);
}

bool TSkinManage::ActionTimerRunning() const { return timer_ && timer_->Enabled(); }

void TSkinManage::UpdateSkinObjects() {
  for (const auto& f : forms_)
    if (f->SkinData() == currentSkinData_) f->FreeSkinObjects();
}

// The pending action is read and cleared before it runs. Action 1 skins, 2 unskins and 3 applies a
// changed skin.
void TSkinManage::DoTimer() {
  timer_->SetEnabled(false);
  TSkinData* current = currentSkinData_;
  if (!current) return;
  const int action = pendingAction_;
  pendingAction_ = 0;
  // Data limited to one form acts only on its owner form. Actions 2 and 3 handle just the first
  // matching form skin found.
  if (current->SkinFormtype == TSkinFormType::sfOnlyThisForm) {
    auto* owner = base::As<ui::TCustomForm>(current->Owner());
    switch (action) {
      case 1:
        skinningOn_ = bulkAdd_ = true;
        AddVCLForm(owner);
        bulkAdd_ = false;
        break;
      case 2:
        skinningOn_ = false;
        DropStaleForms();
        for (std::size_t i = forms_.size(); i-- > 0;)
          if (forms_[i]->SkinData() == current) {
            UnskinOne(i);
            break;
          }
        break;
      case 3:
        DropStaleForms();
        for (const auto& f : forms_)
          if (f->SkinData() == current) {
            f->FreeSkinObjects();
            f->UpdateSkin();
            f->SkinControls();
            break;
          }
        break;
      default:
        break;
    }
  } else {
    switch (action) {
      case 1:
        skinningOn_ = bulkAdd_ = true;
        startupHide_ = false;
        DropStaleForms();
        if (ui::Screen)
          for (int i = ui::Screen->FormCount(); i-- > 0;) AddVCLForm(ui::Screen->Forms(i));
        bulkAdd_ = false;
        break;
      case 2:
        skinningOn_ = false;
        DropStaleForms();
        while (!forms_.empty()) UnskinOne(0);
        break;
      case 3: {
        DropStaleForms();
        // A changed skin is applied whole on every window: frame sizes,
        // caption buttons, client geometry, region, colours and a repaint.
        std::vector<HWND> windows;
        for (const auto& f : forms_)
          if (f->SkinData() == current) windows.push_back(f->Window());
        for (HWND w : windows)
          if (IsWindow(w)) SendMessageW(w, WM_SKINCHANGED, 0, 0);
        for (const auto& f : forms_)
          if (f->SkinData() == current) f->SkinControls();
        break;
      }
      default:
        break;
    }
  }
  // DoSkinChanged is skipped if RemoveSkinData cleared currentSkinData_ while the action was
  // running.
  if (currentSkinData_ == current) {
    current->DoSkinChanged();
    currentSkinData_ = nullptr;
  }
}

// After this call, the global manager factory creates a TSkinManage.
void RegisterSkinManager() {
  SetSkinManagerFactory([] { return std::make_unique<TSkinManage>(); });
}

}  // namespace skin
