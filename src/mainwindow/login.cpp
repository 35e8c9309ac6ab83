#include "mainwindow/login.h"

#include <windows.h>

#include "ui/graphics/canvas.h"

namespace mainwindow {

TfrmLogin* frmLogin = nullptr;

namespace {

constexpr int kCollapsedHeight = 160;

template <class T>
T* Make(TfrmLogin* form, const wchar_t* name, int left, int top, int width, int height) {
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

TfrmLogin::TfrmLogin(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmLogin");
  SetCaption(L"用户登陆");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poDesktopCenter;
  SetBounds(0, 0, 305, 275);

  lblLoginID = Make<ui::TLabel>(this, L"lblLoginID", 24, 20, 70, 13);
  lblLoginID->SetCaption(L"帐户名称：");
  edtLoginID = Make<ui::TEdit>(this, L"edtLoginID", 96, 16, 176, 21);
  edtLoginID->SetTabStop(true);

  lblPwd = Make<ui::TLabel>(this, L"lblPwd", 24, 48, 70, 13);
  lblPwd->SetCaption(L"口    令：");
  edtPwd = Make<ui::TEdit>(this, L"edtPwd", 96, 44, 176, 21);
  edtPwd->SetPasswordChar(L'*');
  edtPwd->SetTabStop(true);

  btnOk = Make<ui::TButton>(this, L"btnOk", 96, 80, 75, 25);
  btnOk->SetCaption(L"确定");
  btnOk->SetDefault(true);
  btnOk->SetTabStop(true);
  btnOk->OnClick = [this](base::TComponent* sender) { btnOkClick(sender); };

  btnCancel = Make<ui::TButton>(this, L"btnCancel", 197, 80, 75, 25);
  btnCancel->SetCaption(L"取消");
  btnCancel->Cancel = true;
  btnCancel->SetTabStop(true);
  btnCancel->OnClick = [this](base::TComponent* sender) { btnCancelClick(sender); };

  SetActiveControl(edtLoginID);
  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
}

void TfrmLogin::FormCreate(base::TComponent*) { SetHeight(kCollapsedHeight); }

void TfrmLogin::btnOkClick(base::TComponent*) {
  FLoginOK = true;
  ModalResult = ui::mrOk;
}

void TfrmLogin::btnCancelClick(base::TComponent*) {
  FLoginOK = false;
  ModalResult = ui::mrCancel;
}

}  // namespace mainwindow
