// TfrmCreateNumber ("按号段生成号码"): a range of leading digits and optional
// tails; the compose page generates the numbers from StartNum, EndNum, Tails.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace addressbook {

class TfrmCreateNumber : public ui::TForm {
  SMS_CLASS(TfrmCreateNumber, ui::TForm)
 public:
  explicit TfrmCreateNumber(base::TComponent* owner);

  ui::TEdit* edtStart;
  ui::TEdit* edtEnd;
  ui::TEdit* edtEndOf;
  ui::TLabel* lblNote;
  ui::TButton* btnCancel;
  ui::TButton* btnOk;

  std::wstring StartNum, EndNum, Tails;
  // Most numbers one range may give.
  std::int64_t Cap;

  void edtStartKeyPress(base::TComponent* Sender, wchar_t& Key);
  void edtEndOfKeyPress(base::TComponent* Sender, wchar_t& Key);
  void FormKeyPress(base::TComponent* Sender, wchar_t& Key);
  void btnOkClick(base::TComponent* Sender);
};

}  // namespace addressbook
