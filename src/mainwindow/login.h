// TfrmLogin: the modal dialog that logs the user in, online through the
// service (after the version check) or offline without contacting it, and
// keeps the account, the password-memory choice and the proxy settings in
// config.ini. The start-up block shows it before the main window appears;
// the main window's reconnect shows a fresh one.
#pragma once

#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmLogin : public ui::TForm {
  SMS_CLASS(TfrmLogin, ui::TForm)
 public:
  explicit TfrmLogin(base::TComponent* owner);

  ui::TLabel* lblLoginID;
  ui::TEdit* edtLoginID;
  ui::TLabel* lblPwd;
  ui::TEdit* edtPwd;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;
  ui::TButton* btnProxy;
  ui::TCheckBox* chkPwd;
  ui::TCheckBox* chkOffLine;
  ui::TCheckBox* chkProxy;
  ui::TGroupBox* grpProxy;
  ui::TLabel* lblProxyIP;
  ui::TEdit* edtProxyIP;
  ui::TLabel* lblPort;
  ui::TEdit* edtPort;
  ui::TLabel* lblUsername;
  ui::TEdit* edtUsername;
  ui::TLabel* lblProxyPwd;
  ui::TEdit* edtProxyPwd;

  // True only when the dialog ended with a login; read after ShowModal.
  bool LoginOK() const { return FLoginOK; }
  // Set by the reconnect: "连接服务器" means the server, so the online road
  // is taken even when config.ini asks for offline logins.
  bool ForceOnline = false;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void btnOkClick(base::TComponent* Sender);
  void btnCancelClick(base::TComponent* Sender);
  void btnProxyClick(base::TComponent* Sender);
  void chkProxyClick(base::TComponent* Sender);

 private:
  void LoginOffline();
  void LoginOnline();
  bool FLoginOK = false;
};

// The start-up instance, freed by the start-up block after the dialog.
extern TfrmLogin* frmLogin;

}  // namespace mainwindow
