// The application object: a hidden application window, the main form, the
// message loop, and the catch-all that turns an exception escaping any
// handler into the error box while the program goes on. TScreen keeps the
// live forms and the global cursor override (the hourglass).
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/component_names.h"
#include "ui/graphics/icon.h"
#include "ui/types.h"

namespace ui {

class TCustomForm;

class TScreen {
 public:
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
  // The form whose window is active, or nullptr.
  TCustomForm* ActiveForm() const;
  // crDefault lets every control show its own cursor; anything else (the
  // hourglass during a service call) shows everywhere.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  friend class TCustomForm;
  std::vector<TCustomForm*> forms_;
  TCursor cursor_ = crDefault;
};

// Keeps the hourglass up for a scope and restores the previous cursor.
class TCursorScope {
 public:
  explicit TCursorScope(TCursor cursor = crHourGlass);
  ~TCursorScope();
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;

 private:
  TCursor previous_;
};

class TApplication : public TComponent {
  SMS_CLASS(TApplication, TComponent)
 public:
  TApplication();
  ~TApplication() override;

  HWND Handle() const { return handle_; }
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* form) { mainForm_ = form; }
  std::wstring Title() const { return title_; }
  void SetTitle(const std::wstring& title);
  bool ShowMainForm = true;
  TIcon& Icon() { return icon_; }
  void SetIcon(HICON icon);

  // Creates a form owned by the application; the first becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    auto* form = new T(this, std::forward<Args>(args)...);
    form->AfterConstruction();
    if (!mainForm_) mainForm_ = form;
    return form;
  }

  // Shows the main form (unless ShowMainForm is off) and runs the loop until
  // Terminate.
  void Run();
  // Handles every waiting message and returns.
  void ProcessMessages();
  // Waits for one message (running idle work first when there is none).
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The catch-all: OnException when set, else the error box.
  void HandleException(const std::exception& e);
  void ShowException(const std::exception& e);
  std::function<void(TComponent* Sender, const std::exception&)> OnException;
  // Sees every message taken from the queue, also inside modal loops,
  // before it is dispatched; setting Handled drops it.
  std::function<void(MSG& Msg, bool& Handled)> OnMessage;
  // Runs when the loop has nothing to do (action updates live here).
  std::function<void()> OnIdle;

  // Frees a component after the current message has been handled.
  void ReleaseLater(TComponent* component);
  // Shows a message box through the seam, owned by the active form.
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

 private:
  bool ProcessMessage(MSG& msg);
  void Idle();
  void FreePending();
  static LRESULT CALLBACK AppWindowProc(HWND, UINT, WPARAM, LPARAM);

  HWND handle_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  std::wstring title_;
  TIcon icon_;
  bool terminated_ = false;
  std::vector<TComponent*> pending_;
  std::unique_ptr<TScreen> screen_;
};

// The class library's two globals: set while a TApplication exists.
extern TApplication* Application;
extern TScreen* Screen;

// Call only inside a catch block: hands the exception being handled to the
// application's catch-all (or, without an application, straight to an error
// box). Never throws.
void HandleEscapedException() noexcept;

}  // namespace ui
