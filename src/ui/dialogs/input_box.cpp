/*
 * Builds a small dialog form in code: a prompt, an edit holding the current value, and OK and
 * Cancel buttons. The form runs modally, and the edit's text is copied back only when the dialog
 * ends with mrOk.
 */
#include "ui/dialogs/input_box.h"

#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/graphics/canvas.h"

namespace ui {

bool InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.Position = TPosition::poScreenCenter;
  form.SetCaption(caption);
  form.SetClientSize(300, 104);

  NewChild<TLabel>(&form, L"", {12, 10, 276, 17}, prompt);
  auto* edit = NewChild<TEdit>(&form, L"edtValue", {12, 32, 276, 22}, value);
  auto* ok = NewChild<TButton>(&form, L"btnOk", {132, 68, 75, 25}, L"确定");
  ok->ModalResult = mrOk;
  // Default and Cancel let the form's dialog-key handling pass Enter and Esc to these buttons.
  ok->SetDefault(true);
  auto* cancel = NewChild<TButton>(&form, L"btnCancel", {213, 68, 75, 25}, L"取消");
  cancel->ModalResult = mrCancel;
  cancel->Cancel = true;
  // This ends loading before the first showing, so the children count as fully constructed.
  form.AfterConstruction();
  form.SetActiveControl(edit);

  if (form.ShowModal() != mrOk) return false;
  value = edit->Text();
  return true;
}

std::wstring InputBox(const std::wstring& caption, const std::wstring& prompt, const std::wstring& defaultValue) {
  std::wstring value = defaultValue;
  // On Cancel the caller gets defaultValue back, even though the user may have changed the edit.
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}

}  // namespace ui
