// TfrmInput: the shared modal dialog that asks for one number (an edit) or
// one text (a memo, with the typed length shown under it). Each call of
// InputNumber or InputText frees the previous dialog and makes a new one,
// owned by the application and kept in frmInput until the next call.
#pragma once

#include <string>

#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace shared {

class TfrmInput : public ui::TForm {
  SMS_CLASS(TfrmInput, ui::TForm)
 public:
  explicit TfrmInput(base::TComponent* owner);
  ~TfrmInput() override;

  ui::TLabel* lblHint;
  ui::TEdit* edtInput;    // number mode
  ui::TButton* btnOk;
  ui::TButton* btnCancel;
  ui::TMemo* memInput;    // text mode, lying over the edit
  ui::TLabel* lblLength;
  // Characters (UTF-16 units) accepted by typing; pasting is not limited.
  int MaxLength = 0;

  void edtInputKeyPress(base::TComponent* Sender, wchar_t& Key);
  void memInputChange(base::TComponent* Sender);
};

extern TfrmInput* frmInput;

// The dialog in number mode, the edit holding defaultValue. OK returns the
// edit's value (blank reads as 0; a text that is not an integer throws
// EConvertError to the caller); Cancel or closing returns 0.
int InputNumber(const std::wstring& caption, const std::wstring& hint, int defaultValue);

// The dialog in text mode, the memo holding defaultText and typing limited to
// maxLen units. OK returns the memo's text (lines joined by CR LF); Cancel or
// closing returns the empty text.
std::wstring InputText(const std::wstring& caption, const std::wstring& hint, const std::wstring& defaultText,
                       int maxLen);

}  // namespace shared
