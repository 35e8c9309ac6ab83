// TfrmCreatesubAccount ("新建子帐户"): the data of a new sub-account. Made
// once and kept; what was typed stays for the next try until a sub-account
// is created.
#pragma once

#include "ui/controls/radio_group.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmCreatesubAccount : public ui::TForm {
  SMS_CLASS(TfrmCreatesubAccount, ui::TForm)
 public:
  explicit TfrmCreatesubAccount(base::TComponent* owner);
  ~TfrmCreatesubAccount() override;

  ui::TEdit* edtLoginID;
  ui::TEdit* edtPassword;
  ui::TEdit* edtBalance;
  ui::TEdit* edtPhone;
  ui::TEdit* edtiAddress;
  ui::TEdit* edtName;  // hidden
  ui::TRadioGroup* rdoType;
  ui::TButton* btnOK;
  ui::TButton* btnCancel;

  // Digits and the editing keys (Enter, backspace, Ctrl+V, Z, X, C) only.
  void edtBalanceKeyPress(base::TComponent* Sender, wchar_t& Key);
  // Enter outside a memo moves to the next control.
  void FormKeyPress(base::TComponent* Sender, wchar_t& Key);
  // A blank balance becomes "0"; one that is not a whole number (pasted
  // text) is refused with a warning and the dialog stays.
  void btnOKClick(base::TComponent* Sender);
  void btnCancelClick(base::TComponent* Sender);
  // After a sub-account was created: the edits empty, the balance "20".
  void ClearForNext();
};

extern TfrmCreatesubAccount* frmCreatesubAccount;

}  // namespace mainwindow
