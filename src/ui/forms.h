// Forms: top-level windows (or, embedded, borderless children of a panel)
// with modal showing, close handling, default and cancel buttons and the
// form-level keyboard preview.
#pragma once

#include <functional>

#include "ui/win_control.h"

namespace ui {

class TMainMenu;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
  SMS_CLASS(TCustomForm, TWinControl)
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Ends construction: Loaded on every component, then OnCreate. Called by
  // Application->CreateForm and CreateForm<T>; done at the latest when the
  // window is first needed.
  void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TPosition Position = TPosition::poDesigned;
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  bool KeyPreview = false;
  TModalResult ModalResult = mrNone;
  bool Modal() const { return modal_; }
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  HICON Icon = nullptr;

  void Show();
  void Hide();
  // Runs the form's own message loop until ModalResult is set; returns it.
  int ShowModal();
  // Asks OnCloseQuery and OnClose; hides, frees or keeps the form.
  void Close();
  bool CloseQuery();
  // Frees the form once its current message is done.
  void Release();
  bool Active() const;
  void SetFocus() override;
  // Moves the focus to the next tab stop.
  void SelectNext(TWinControl* current, bool forward);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  bool Showing() const override;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;
  void VisibleChanged() override;
  void PaintWindow(HDC dc) override;
  bool SelfPainted() const override { return true; }
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoShow();
  virtual void DoHide();
  // Runs OnDestroy, once. A C++ destructor runs after those of the derived
  // classes, when their members are gone: a form whose OnDestroy handler
  // uses its own members calls this first thing in its destructor (the
  // framework's destructor calls it too, for forms that do not).
  void DoDestroy();

 private:
  void ApplyPosition();
  void DialogKey(TMessage& message);
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TWindowState windowState_ = TWindowState::wsNormal;
  TWinControl* activeControl_ = nullptr;
  TMainMenu* menu_ = nullptr;
  bool modal_ = false;
  bool shown_ = false;
  bool constructed_ = false;
  std::unique_ptr<class TCanvas> canvas_;
};

class TForm : public TCustomForm {
  SMS_CLASS(TForm, TCustomForm)
 public:
  using TCustomForm::TCustomForm;
};

// Creates a form of class T and finishes its construction (Loaded, OnCreate).
template <class T, class... Args>
T* CreateForm(TComponent* owner, Args&&... args) {
  auto* form = new T(owner, std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}

}  // namespace ui
