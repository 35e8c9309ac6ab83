/*
 * Implements the application object and the screen. The constructor registers the common controls
 * and a hidden tool window, then sets the Application and Screen globals. Run shows the main form
 * and calls HandleMessage until terminated. HandleMessage takes one queued message, or, when the
 * queue is empty, runs idle work (action updates, then OnIdle) and waits. Exceptions from
 * OnMessage and idle work go through HandleEscapedException to OnException or an error box.
 * ReleaseLater queues components and posts a private message to the hidden window, whose procedure
 * deletes them after the current message.
 */
#include "ui/application.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/actions.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"
#include "ui/win_control.h"

namespace ui {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// The private message that ReleaseLater posts. It lies in the WM_APP range, which keeps it apart
// from system message numbers.
constexpr UINT kFreePending = WM_APP + 0x100;
constexpr wchar_t kAppClass[] = L"TApplication";
}  // namespace

TCustomForm* TScreen::ActiveForm() const {
  HWND active = GetActiveWindow();
  for (TCustomForm* f : forms_)
    if (f->HandleAllocated() && f->Handle() == active) return f;
  return nullptr;
}

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  POINT p;
  GetCursorPos(&p);
  ::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
  // Let the window under the mouse pick its own cursor again.
  SetCursorPos(p.x, p.y);
}

// Saves the current override so that nested scopes restore in reverse order. Without a Screen,
// both ends do nothing.
TCursorScope::TCursorScope(TCursor cursor) : previous_(Screen ? Screen->Cursor() : crDefault) {
  if (Screen) Screen->SetCursor(cursor);
}
TCursorScope::~TCursorScope() {
  if (Screen) Screen->SetCursor(previous_);
}

TApplication::TApplication() : TComponent(nullptr), screen_(std::make_unique<TScreen>()) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                            ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS |
                                            ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = AppWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kAppClass;
  RegisterClassExW(&wc);
  handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kAppClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                            nullptr);
  Application = this;
  Screen = screen_.get();
}

TApplication::~TApplication() {
  // Forms owned by the application go before the window and the globals.
  DestroyComponents();
  // Frees components still queued by ReleaseLater, since the posted message is never handled once
  // the window is gone.
  FreePending();
  if (handle_) DestroyWindow(handle_);
  // Clears the globals only if this object was the last one to set them.
  if (Application == this) {
    Application = nullptr;
    Screen = nullptr;
  }
}

LRESULT CALLBACK TApplication::AppWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kFreePending && Application) {
    Application->FreePending();
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

void TApplication::SetTitle(const std::wstring& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title.c_str());
}

void TApplication::SetIcon(HICON icon) {
  icon_.SetHandle(icon);
  if (handle_) SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void TApplication::Run() {
  if (mainForm_ && ShowMainForm) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT ends the loop without being dispatched, and it still counts as a processed message.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) {
    try {
      OnMessage(msg, handled);
    } catch (...) {
      HandleEscapedException();
    }
  }
  if (handled) return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) {
    Idle();
    // Idle work can call Terminate, and checking again keeps the loop from blocking in WaitMessage
    // after that request.
    if (!terminated_) WaitMessage();
  }
}

void TApplication::Idle() {
  try {
    TActionList::UpdateAll();
    if (OnIdle) OnIdle();
  } catch (...) {
    HandleEscapedException();
  }
}

void TApplication::Terminate() {
  // Only the first call posts WM_QUIT; later calls just set the flag again.
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void TApplication::ShowException(const std::exception& e) {
  std::wstring text = ExceptionMessage(e);
  // Appends a full stop unless the text already ends with one; empty text stays empty.
  if (!text.empty() && text.back() != L'.') text += L'.';
  MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(const std::exception& e) {
  if (OnException)
    OnException(this, e);
  else
    ShowException(e);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  HWND owner = GetActiveWindow();
  // Without an active window, the box is owned by the main form if its window exists, and
  // otherwise it has no owner.
  if (!owner && mainForm_ && mainForm_->HandleAllocated()) owner = mainForm_->Handle();
  return ShowMessageBox(owner, text, caption, flags);
}

void TApplication::ReleaseLater(TComponent* component) {
  // Ignores duplicates, so the queue can never delete a component twice.
  if (std::find(pending_.begin(), pending_.end(), component) != pending_.end()) return;
  pending_.push_back(component);
  PostMessageW(handle_, kFreePending, 0, 0);
}

void TApplication::FreePending() {
  // Takes entries from the back, newest first, and pops each one before deleting it, so a
  // destructor that calls ReleaseLater sees a consistent list.
  while (!pending_.empty()) {
    TComponent* c = pending_.back();
    pending_.pop_back();
    delete c;
  }
}

void HandleEscapedException() noexcept {
  try {
    try {
      // Rethrows the exception in flight so it can be sorted into a std::exception or anything
      // else.
      throw;
    } catch (const std::exception& e) {
      if (Application)
        Application->HandleException(e);
      else
        ShowMessageBox(nullptr, ExceptionMessage(e), L"", MB_OK | MB_ICONSTOP);
    } catch (...) {
      const Exception unknown(L"Unknown exception");
      if (Application)
        Application->HandleException(unknown);
      else
        ShowMessageBox(nullptr, unknown.Message(), L"", MB_OK | MB_ICONSTOP);
    }
  } catch (...) {
    // An OnException handler that throws must not take the loop down.
  }
}

}  // namespace ui
