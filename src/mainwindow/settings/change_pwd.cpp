/*
 * The password-change dialog: three masked fields and two buttons built in code, and an OK handler
 * that checks that the two new entries match, asks the web service to change the password and, on
 * success, passes the new one to KeepChangedPassword with the program's parameters and config file
 * before closing with mrOk. The global frmChangePwd points at the dialog and is cleared when that
 * dialog is destroyed.
 */
#include "mainwindow/settings/change_pwd.h"

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/params/params.h"
#include "core/settings/password_store.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace mainwindow {

TfrmChangePwd* frmChangePwd = nullptr;

TfrmChangePwd::TfrmChangePwd(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmChangePwd");
  SetCaption(L"口令修改");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poOwnerFormCenter;
  SetBounds(0, 0, 290, 180);

  using ui::NewChild;
  // One row per field: the table fills the member pointers, so the loop lays the rows out 30
  // pixels apart, starting at 14.
  const struct {
    ui::TLabel** label;
    ui::TEdit** edit;
    const wchar_t* labelName;
    const wchar_t* editName;
  } rows[] = {{&lblOldPwd, &edtOldPwd, L"lblOldPwd", L"edtOldPwd"},
              {&lblNewPwd, &edtnewpwd, L"lblNewPwd", L"edtnewpwd"},
              {&lblNewPwd2, &edtnewPwd2, L"lblNewPwd2", L"edtnewPwd2"}};
  const wchar_t* captions[] = {L"旧口令：", L"新口令：", L"新口令："};
  int top = 14;
  for (int i = 0; i < 3; ++i) {
    *rows[i].label = NewChild<ui::TLabel>(this, rows[i].labelName, {24, top + 4, 60, 13}, captions[i]);
    *rows[i].edit = NewChild<ui::TEdit>(this, rows[i].editName, {90, top, 170, 21});
    (*rows[i].edit)->SetPasswordChar(L'*');
    (*rows[i].edit)->SetTabStop(true);
    top += 30;
  }
  btnOk = NewChild<ui::TButton>(this, L"btnOk", {90, top + 6, 75, 25}, L"确定");
  btnOk->SetDefault(true);
  btnOk->SetTabStop(true);
  btnOk->OnClick = [this](base::TComponent* sender) { btnOkClick(sender); };
  BitBtn2 = NewChild<ui::TBitBtn>(this, L"BitBtn2", {185, top + 6, 75, 25}, L"取消");
  BitBtn2->ModalResult = ui::mrCancel;
  BitBtn2->Cancel = true;
  BitBtn2->SetTabStop(true);
  SetActiveControl(edtOldPwd);
}

TfrmChangePwd::~TfrmChangePwd() {
  // Cleared only while it still points here, so a caller that creates the dialog when the pointer
  // is null makes a fresh one and does not use a destroyed one.
  if (frmChangePwd == this) frmChangePwd = nullptr;
}

void TfrmChangePwd::btnOkClick(base::TComponent*) {
  if (edtnewpwd->Text() != edtnewPwd2->Text()) {
    shared::ShowWarning(L"两次输入新密码错误！");
    return;
  }
  shared::TwebInterFace* service = shared::gWebInterFace.get();
  // With no service the result is -1, handled like any refusal.
  const int result = service ? service->ChangePwd(base::text::ToWide(core::gParam.LoginID), edtOldPwd->Text(),
                                                  edtnewpwd->Text())
                             : -1;
  // Any non-zero result leaves the dialog open with a warning; the reason is added only when no
  // answer came.
  if (result != 0) {
    std::wstring text = L"密码修改失败，请检查您的旧密码是否输入正确！";
    // No answer came: the old password may well be right, so say why.
    if (!service || service->LastOutcome() == shared::TCallOutcome::Failed)
      text += L"\r\n" + (service ? service->GetLastMsg() : std::wstring(L"服务未能启动"));
    shared::ShowWarning(text);
    return;
  }
  try {
    base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
    core::settings::KeepChangedPassword(base::text::FromWide(edtnewpwd->Text()), core::gParam, config);
  } catch (...) {
    // The service has the new password and so has the program; only the
    // remembered copy could not be written, and that is reported.
    ui::HandleEscapedException();
  }
  shared::ShowInfo(L"密码修改成功，请妥善保管新密码！");
  // Setting ModalResult ends ShowModal; the failure paths return without setting it, so the dialog
  // stays open for another try.
  ModalResult = ui::mrOk;
}

}  // namespace mainwindow
