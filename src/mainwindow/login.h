// TfrmLogin: the modal login dialog shown before the main window. This
// version asks for the account and password and reports whether the user
// chose OK; the service login, the proxy settings and the offline road come
// with the login dialog proper.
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

  // True only when the dialog ended with a login; read after ShowModal.
  bool LoginOK() const { return FLoginOK; }
  // Set by the reconnect: the online road whatever config.ini says.
  bool ForceOnline = false;

  void FormCreate(base::TComponent* Sender);
  void btnOkClick(base::TComponent* Sender);
  void btnCancelClick(base::TComponent* Sender);

 private:
  bool FLoginOK = false;
};

// The start-up instance, freed by the start-up block after the dialog.
extern TfrmLogin* frmLogin;

}  // namespace mainwindow
