// TfrmNewcustomer ("添加新联系人" / "修改联系人"): enters new contacts into a
// group, or shows one for editing (the address page writes the edited row).
// The user-defined fields switched on fill a two-column grid of their own.
#pragma once

#include <optional>
#include <string>

#include "ui/controls/buttons.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace addressbook {

class TfrmUserDefField;

class TfrmNewcustomer : public ui::TForm {
  SMS_CLASS(TfrmNewcustomer, ui::TForm)
 public:
  explicit TfrmNewcustomer(base::TComponent* owner);

  ui::TLabel* lblGroupCaption;
  ui::TLabel* lblGroupName;  // Tag = group id
  ui::TGroupBox* grpDefault;
  ui::TEdit* edtName;
  ui::TEdit* edtMobile;
  ui::TEdit* edtPosition;
  ui::TEdit* edtcompany;
  ui::TEdit* edtAddress;
  ui::TComboBox* cbbSex;
  ui::TDateTimePicker* datbirthday;
  ui::TGroupBox* grpUserDef;
  ui::TLabel* UserDefLabels[5];
  ui::TEdit* UserDefEdits[5];
  ui::TButton* btmAddandClose;
  ui::TButton* btnQuit;
  ui::TButton* btnAdd;
  ui::TButton* btnPost;
  ui::TButton* btnUserDef;

  std::function<int(ui::TCustomForm& form)> RunModal;

  void FormShow(base::TComponent* Sender);
  // True when the contact was written.
  bool btnAddClick(base::TComponent* Sender);
  void btmAddandCloseClick(base::TComponent* Sender);
  void btnPostClick(base::TComponent* Sender);
  void btnUserDefClick(base::TComponent* Sender);
  void edtMobileKeyPress(base::TComponent* Sender, wchar_t& Key);
  void FormKeyPress(base::TComponent* Sender, wchar_t& Key);
  void LayoutUserDefFields();

  // Add mode ("添加并退出", "添加") or edit mode ("保存").
  void SetAddMode(bool add);

 private:
  // The trimmed mobile when it is a valid number; otherwise the warning is
  // shown and nothing is returned.
  std::optional<std::u16string> CheckedMobile();
  TfrmUserDefField* userDef_ = nullptr;
};

// Whether a key typed into a number edit is kept: digits and the control
// characters 13, 8, 22, 26, 24, 3.
bool NumberKeyKept(wchar_t key);

}  // namespace addressbook
