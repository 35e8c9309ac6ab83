// TfrmChangePwd ("口令修改"): changes the account's password on the service.
// A change the service accepts also becomes the password the program sends
// from then on (and config.ini's, where the password is remembered).
#pragma once

#include "ui/controls/buttons.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmChangePwd : public ui::TForm {
  SMS_CLASS(TfrmChangePwd, ui::TForm)
 public:
  explicit TfrmChangePwd(base::TComponent* owner);
  ~TfrmChangePwd() override;

  ui::TLabel* lblOldPwd;
  ui::TEdit* edtOldPwd;
  ui::TLabel* lblNewPwd;
  ui::TEdit* edtnewpwd;
  ui::TLabel* lblNewPwd2;
  ui::TEdit* edtnewPwd2;
  ui::TButton* btnOk;
  ui::TBitBtn* BitBtn2;

  void btnOkClick(base::TComponent* Sender);
};

// Made by the main window's 口令修改 on first use.
extern TfrmChangePwd* frmChangePwd;

}  // namespace mainwindow
