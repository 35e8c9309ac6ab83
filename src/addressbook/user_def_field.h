// TfrmUserDefField ("自定义字段设置"): switches the five user-defined customer
// fields on or off and sets their captions.
#pragma once

#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace addressbook {

class TfrmUserDefField : public ui::TForm {
  SMS_CLASS(TfrmUserDefField, ui::TForm)
 public:
  explicit TfrmUserDefField(base::TComponent* owner);

  ui::TCheckBox* CheckBoxes[5];
  ui::TLabel* Labels[5];
  ui::TEdit* Edits[5];
  ui::TLabel* lblNote;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;

  void FormShow(base::TComponent* Sender);
  // Writes the five rows; stays open with a warning when an enabled field
  // has a blank caption or one with a comma or a quote.
  void btnOkClick(base::TComponent* Sender);
};

// The warning for a caption of an enabled field, empty when it is fine.
std::wstring UserFieldCaptionProblem(int fieldNo, const std::wstring& caption);

}  // namespace addressbook
