#include "ui/dialogs/input_box.h"

#include "ui/application.h"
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

  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(12, 10, 276, 17);
  label->SetCaption(prompt);
  auto* edit = new TEdit(&form);
  edit->SetName(L"edtValue");
  edit->SetParent(&form);
  edit->SetBounds(12, 32, 276, 22);
  edit->SetText(value);
  auto addButton = [&form](const wchar_t* name, int left, const wchar_t* caption, TModalResult result) {
    auto* button = new TButton(&form);
    button->SetName(name);
    button->SetParent(&form);
    button->SetBounds(left, 68, 75, 25);
    button->SetCaption(caption);
    button->ModalResult = result;
    return button;
  };
  addButton(L"btnOk", 132, L"确定", mrOk)->SetDefault(true);
  addButton(L"btnCancel", 213, L"取消", mrCancel)->Cancel = true;
  form.AfterConstruction();
  form.SetActiveControl(edit);

  if (form.ShowModal() != mrOk) return false;
  value = edit->Text();
  return true;
}

std::wstring InputBox(const std::wstring& caption, const std::wstring& prompt, const std::wstring& defaultValue) {
  std::wstring value = defaultValue;
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}

}  // namespace ui
