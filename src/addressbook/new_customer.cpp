/*
 * Builds the contact dialog. In add mode it inserts contacts into the group whose id is held in
 * lblGroupName's Tag; in edit mode it only checks the mobile and closes with mrOk. Both paths go
 * through CheckedMobile, so no contact is inserted or accepted with a number that
 * core::IsValidPhoneNumber rejects. LayoutUserDefFields places the five user-defined edits from
 * the stored field settings on each show and after the settings dialog returns. NumberKeyKept is
 * also the filter the range dialog uses for its number edits.
 */
#include "addressbook/new_customer.h"

#include "addressbook/user_def_field.h"
#include "addressbook/user_fields.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/contact_store.h"
#include "core/addressbook/view_names.h"
#include "core/carrier/carrier.h"
#include "core/db/data_module.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

bool NumberKeyKept(wchar_t key) {
  if (key >= L'0' && key <= L'9') return true;
  // Any other key, such as a letter, a space or '-', makes the callers set Key to 0.
  return key == 13 || key == 8 || key == 22 || key == 26 || key == 24 || key == 3;
}

TfrmNewcustomer::TfrmNewcustomer(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmNewcustomer");
  SetCaption(L"添加新联系人");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  KeyPreview = true;
  SetBounds(0, 0, 560, 470);
  lblGroupCaption = ui::NewChild<ui::TLabel>(this, L"lblGroupCaption", {16, 12, 70, 16}, L"所在组：");
  lblGroupName = ui::NewChild<ui::TLabel>(this, L"lblGroupName", {88, 12, 300, 16});

  grpDefault = ui::NewChild<ui::TGroupBox>(this, L"grpDefault", {12, 34, 530, 150}, L"默认属性");
  auto label = [this](const wchar_t* text, int left, int top) {
    ui::NewChild<ui::TLabel>(grpDefault, L"", {left, top + 4, 70, 16}, text, this);
  };
  auto edit = [this](const wchar_t* name, int left, int top, int width) {
    return ui::NewChild<ui::TEdit>(grpDefault, name, {left, top, width, 22}, {}, this);
  };
  label(L"姓名：", 16, 22);
  edtName = edit(L"edtName", 86, 22, 170);
  label(L"手机号：", 283, 22);
  edtMobile = edit(L"edtMobile", 353, 22, 160);
  edtMobile->SetMaxLength(20);
  label(L"性别：", 16, 54);
  cbbSex = ui::NewChild<ui::TComboBox>(grpDefault, L"cbbSex", {86, 54, 170, 22}, {}, this);
  cbbSex->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbSex->Add(L"男");
  cbbSex->Add(L"女");
  label(L"生日：", 283, 54);
  datbirthday = ui::NewChild<ui::TDateTimePicker>(grpDefault, L"datbirthday", {353, 54, 160, 22}, {}, this);
  // The checkbox starts cleared, so no birthday is stored unless the user ticks it.
  datbirthday->SetShowCheckbox(true);
  datbirthday->SetChecked(false);
  label(L"职位：", 16, 86);
  edtPosition = edit(L"edtPosition", 86, 86, 170);
  label(L"工作单位：", 283, 86);
  edtcompany = edit(L"edtcompany", 353, 86, 160);
  label(L"地址：", 16, 118);
  edtAddress = edit(L"edtAddress", 86, 118, 427);

  grpUserDef = ui::NewChild<ui::TGroupBox>(this, L"grpUserDef", {12, 192, 530, 124}, L"自定义属性");
  // The five label/edit pairs start hidden at a placeholder spot; LayoutUserDefFields gives a
  // caption and a position to those whose field is in use.
  for (int i = 0; i < 5; ++i) {
    const std::wstring n = std::to_wstring(i + 1);
    UserDefLabels[i] = ui::NewChild<ui::TLabel>(grpUserDef, L"lblDef" + n, {10, 24, 70, 16}, {}, this);
    UserDefLabels[i]->SetAutoSize(true);
    UserDefEdits[i] = ui::NewChild<ui::TEdit>(grpUserDef, L"edtDef" + n, {86, 20, 160, 22}, {}, this);
    UserDefLabels[i]->SetVisible(false);
    UserDefEdits[i]->SetVisible(false);
  }

  btnUserDef = ui::NewChild<ui::TButton>(this, L"btnUserDef", {12, 330, 120, 28}, L"设置自定义字段");
  btmAddandClose = ui::NewChild<ui::TButton>(this, L"btmAddandClose", {250, 330, 90, 28}, L"添加并退出");
  // btnAdd and btnPost share one spot; SetAddMode shows exactly one of them.
  btnAdd = ui::NewChild<ui::TButton>(this, L"btnAdd", {350, 330, 90, 28}, L"添加");
  btnPost = ui::NewChild<ui::TButton>(this, L"btnPost", {350, 330, 90, 28}, L"保存");
  btnQuit = ui::NewChild<ui::TButton>(this, L"btnQuit", {450, 330, 90, 28}, L"退出");
  btnQuit->ModalResult = ui::mrCancel;
  SetBounds(0, 0, 560, 400);

  btnAdd->OnClick = [this](base::TComponent* s) { btnAddClick(s); };
  btmAddandClose->OnClick = [this](base::TComponent* s) { btmAddandCloseClick(s); };
  btnPost->OnClick = [this](base::TComponent* s) { btnPostClick(s); };
  btnUserDef->OnClick = [this](base::TComponent* s) { btnUserDefClick(s); };
  edtMobile->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtMobileKeyPress(s, k); };
  OnKeyPress = [this](base::TComponent* s, wchar_t& k) { FormKeyPress(s, k); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
  SetAddMode(true);
}

void TfrmNewcustomer::SetAddMode(bool add) {
  btmAddandClose->SetVisible(add);
  btnAdd->SetVisible(add);
  btnPost->SetVisible(!add);
  SetCaption(add ? L"添加新联系人" : L"修改联系人");
}

// The grid is laid out again on every show, since the field settings may have changed since the
// last one.
void TfrmNewcustomer::FormShow(base::TComponent*) { LayoutUserDefFields(); }

void TfrmNewcustomer::edtMobileKeyPress(base::TComponent*, wchar_t& Key) {
  if (!NumberKeyKept(Key)) Key = 0;
}

void TfrmNewcustomer::FormKeyPress(base::TComponent*, wchar_t& Key) {
  if (Key != 13) return;
  ui::TWinControl* active = ActiveControl();
  if (active && active->InheritsFrom("TCustomMemo")) return;
  // Setting Key to 0 keeps the Enter from reaching the control; memos are left out so they keep
  // Enter for their own line breaks.
  Key = 0;
  SelectNext(active, true);
}

std::optional<std::u16string> TfrmNewcustomer::CheckedMobile() {
  // Stored trimmed, so that the caller-ID lookup finds the number.
  const std::u16string mobile(base::text::TrimBlanks(FromWide(edtMobile->Text())));
  // The check sees the trimmed text, so " 123 " is tested as "123".
  if (!core::IsValidPhoneNumber(mobile)) {
    shared::ShowWarning(L"手机号输入错误!");
    return std::nullopt;
  }
  return mobile;
}

bool TfrmNewcustomer::btnAddClick(base::TComponent*) {
  const std::optional<std::u16string> checked = CheckedMobile();
  if (!checked) return false;
  const std::u16string& mobile = *checked;
  // Any exception from building or inserting the row is shown with its message, and the method
  // returns false without clearing the inputs.
  try {
    core::addressbook::TContactRow row;
    // The Tag must hold the group id before adding; it is read at each add, not cached.
    row.GroupId = static_cast<int>(lblGroupName->Tag);
    row.Name = FromWide(edtName->Text());
    row.Mobile = mobile;
    // ItemIndex is -1 when no sex was picked, which stores an empty string.
    row.Sex = cbbSex->ItemIndex() < 0 ? u"" : FromWide(cbbSex->Item(cbbSex->ItemIndex()));
    // The cast to long long drops the fraction, so a Date of 45000.75 is stored as 45000.0.
    if (datbirthday->Checked()) row.Birthday = static_cast<double>(static_cast<long long>(datbirthday->Date()));
    row.Position = FromWide(edtPosition->Text());
    row.Company = FromWide(edtcompany->Text());
    row.Address = FromWide(edtAddress->Text());
    for (int i = 0; i < 5; ++i) row.UserDef[static_cast<std::size_t>(i)] = FromWide(UserDefEdits[i]->Text());
    core::addressbook::InsertContact(*core::db::dmData->conData, row);
  } catch (const std::exception& e) {
    shared::ShowError(L"添加失败，错误信息是：" + base::text::WideFromUtf8(e.what()));
    return false;
  }
  shared::ShowInfo(L"添加完毕！");
  // Only the text edits are cleared; group, sex and birthday stay set for the next contact.
  for (ui::TEdit* e : {edtName, edtMobile, edtPosition, edtcompany, edtAddress}) e->Clear();
  for (ui::TEdit* e : UserDefEdits) e->Clear();
  return true;
}

void TfrmNewcustomer::btmAddandCloseClick(base::TComponent* Sender) {
  // A failed insert keeps the dialog open with what was typed.
  if (btnAddClick(Sender)) ModalResult = ui::mrCancel;
}

void TfrmNewcustomer::btnPostClick(base::TComponent*) {
  // An edit keeps to the number rule of adding: a contact saved with a number
  // the send roads refuse would later be left out of every send unseen.
  const std::optional<std::u16string> mobile = CheckedMobile();
  if (!mobile) return;
  // The trimmed number is written back, so the caller reads from edtMobile exactly what was
  // checked.
  edtMobile->SetText(ToWide(*mobile));
  ModalResult = ui::mrOk;
}

void TfrmNewcustomer::btnUserDefClick(base::TComponent*) {
  // The settings dialog is made once, with this form as owner, and reused on later clicks.
  if (!userDef_) userDef_ = ui::CreateForm<TfrmUserDefField>(this);
  // RunModal, when set, takes the place of ShowModal.
  if (RunModal) RunModal(*userDef_);
  else userDef_->ShowModal();
  // The layout is redone after either result, so a saved change shows at once.
  LayoutUserDefFields();
}

void TfrmNewcustomer::LayoutUserDefFields() {
  const TUserFields fields = ReadUserFields(*core::db::dmData->conData);
  // k counts only used fields, so the grid has no gaps. With fields 1, 3 and 4 in use they get k
  // 0, 1 and 2, and their edits are placed at (86, 20), (353, 20) and (86, 52).
  int k = -1;
  for (int i = 0; i < 5; ++i) {
    const TUserField& f = fields[static_cast<std::size_t>(i)];
    ui::TLabel* label = UserDefLabels[i];
    ui::TEdit* edit = UserDefEdits[i];
    if (!f.Used) {
      label->SetVisible(false);
      edit->SetVisible(false);
      continue;
    }
    ++k;
    const int column = k % 2, line = k / 2;
    // The caption is set before the bounds because the auto-sized label's width, read on the next
    // lines, follows its text.
    label->SetCaption(ToWide(f.Caption) + L"：");
    const int editLeft = column == 0 ? 86 : 353;
    edit->SetBounds(editLeft, 20 + 32 * line, edit->Width(), edit->Height());
    // The label ends 4 pixels left of its edit, so a caption of any length sits right-aligned
    // against it.
    label->SetBounds(editLeft - 4 - label->Width(), 24 + 32 * line, label->Width(), label->Height());
    label->SetVisible(true);
    edit->SetVisible(true);
  }
}

}  // namespace addressbook
