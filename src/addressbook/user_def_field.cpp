/*
 * Lets the user switch each of the five user-defined contact fields on or off and give it a
 * caption. FormShow loads the stored settings into the check boxes and edits on every show.
 * btnOkClick checks the captions of the switched-on fields with UserFieldCaptionProblem, then
 * writes all five in one transaction.
 */
#include "addressbook/user_def_field.h"

#include "addressbook/user_fields.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "core/addressbook/view_names.h"
#include "core/db/data_module.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

// Returns an empty string when the caption is fine, else a message naming the field: for field 3,
// a blank caption gives 请输入自定义字段3的字段名称！ and a caption like a,b gives the comma message.
std::wstring UserFieldCaptionProblem(int fieldNo, const std::wstring& caption) {
  const std::wstring field = L"自定义字段" + std::to_wstring(fieldNo);
  if (base::text::TrimBlanks(FromWide(caption)).empty()) return L"请输入" + field + L"的字段名称！";
  // The untrimmed text is searched for ASCII and full-width commas and for single and double
  // quotes.
  if (caption.find_first_of(L",，'\"") != std::wstring::npos) return field + L"的字段名称请勿出现逗号或引号！";
  return {};
}

TfrmUserDefField::TfrmUserDefField(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmUserDefField");
  SetCaption(L"自定义字段设置");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 380, 300);
  for (int i = 0; i < 5; ++i) {
    const int top = 16 + 34 * i;
    const std::wstring n = std::to_wstring(i + 1);
    CheckBoxes[i] = ui::NewChild<ui::TCheckBox>(this, L"CheckBox" + n, {16, top, 130, 20}, L"启用自定义字段" + n);
    Labels[i] = ui::NewChild<ui::TLabel>(this, L"Label" + n, {156, top + 3, 66, 16}, L"字段名称：");
    Edits[i] = ui::NewChild<ui::TEdit>(this, L"Edit" + n, {224, top, 130, 22});
  }
  lblNote = ui::NewChild<ui::TLabel>(this, L"lblNote", {16, 190, 340, 16}, L"字段名称请勿出现逗号或单引号！");
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {180, 222, 80, 26}, L"确定");
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {272, 222, 80, 26}, L"取消");
  btnCancel->ModalResult = ui::mrCancel;
  // Enter in a caption or on a box saves, as 确定 does.
  btnOk->SetDefault(true);
  btnOk->OnClick = [this](base::TComponent* s) { btnOkClick(s); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
}

void TfrmUserDefField::FormShow(base::TComponent*) {
  // Reading on each show discards edits left from a cancelled visit.
  const TUserFields fields = ReadUserFields(*core::db::dmData->conData);
  for (int i = 0; i < 5; ++i) {
    CheckBoxes[i]->SetChecked(fields[static_cast<std::size_t>(i)].Used);
    Edits[i]->SetText(ToWide(fields[static_cast<std::size_t>(i)].Caption));
  }
}

void TfrmUserDefField::btnOkClick(base::TComponent*) {
  for (int i = 0; i < 5; ++i) {
    // Fields left off are not checked, so their captions may be blank; they are still written,
    // with Used false.
    if (!CheckBoxes[i]->Checked()) continue;
    const std::wstring problem = UserFieldCaptionProblem(i + 1, Edits[i]->Text());
    if (!problem.empty()) {
      shared::ShowWarning(problem);
      // Only the first bad caption is reported, and focus goes to its edit.
      Edits[i]->SetFocus();
      return;
    }
  }
  core::db::TADOConnection& con = *core::db::dmData->conData;
  // The five writes form one transaction: an exception rolls them all back and keeps the dialog
  // open.
  con.BeginTrans();
  try {
    for (int i = 0; i < 5; ++i)
      WriteUserField(con, TUserField{UserFieldName(i), FromWide(Edits[i]->Text()), CheckBoxes[i]->Checked()});
    con.CommitTrans();
  } catch (const std::exception& e) {
    con.RollbackTrans();
    shared::ShowError(L"保存自定义字段失败：" + base::text::ToWide(base::text::FromUtf8(e.what())));
    return;
  }
  // mrOk is set only after the commit, so the dialog returns OK only when the settings were
  // stored.
  ModalResult = ui::mrOk;
}

}  // namespace addressbook
