/*
 * A dialog for the data of a new sub-account: five labelled edits stacked 32 pixels apart, a
 * hidden name edit, a three-item type group, and OK and Cancel. The balance edit filters keys,
 * Enter moves focus, and OK closes with mrOk only when the balance is a whole number. The caller
 * reads the edits and the type, and calls ClearForNext once the service has created the account.
 */
#include "mainwindow/accounts/create_sub_account.h"

#include "addressbook/new_customer.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "core/accounts/subaccount_codes.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"

namespace mainwindow {

TfrmCreatesubAccount* frmCreatesubAccount = nullptr;

namespace {
// The preset balance, set at construction and again by ClearForNext.
constexpr wchar_t kDefaultBalance[] = L"20";
}  // namespace

TfrmCreatesubAccount::TfrmCreatesubAccount(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmCreatesubAccount");
  SetCaption(L"新建子帐户");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  KeyPreview = true;
  SetClientSize(330, 300);

  using ui::NewChild;
  const struct {
    const wchar_t* label;
    const wchar_t* name;
    ui::TEdit** edit;
  } rows[] = {
      {L"子帐户ID：", L"edtLoginID", &edtLoginID},   {L"初始密码：", L"edtPassword", &edtPassword},
      {L"充值条数：", L"edtBalance", &edtBalance},   {L"联系电话：", L"edtPhone", &edtPhone},
      {L"联系地址：", L"edtiAddress", &edtiAddress},
  };
  // Rows start at tops 16, 48, 80, 112 and 144; each label sits 4 lower to line up with its edit's
  // text. edtName lands at 176, under the type group, but is hidden.
  int top = 16;
  for (const auto& row : rows) {
    NewChild<ui::TLabel>(this, L"", {20, top + 4, 80, 16}, row.label);
    *row.edit = NewChild<ui::TEdit>(this, row.name, {104, top, 206, 22});
    (*row.edit)->SetTabStop(true);
    top += 32;
  }
  edtName = NewChild<ui::TEdit>(this, L"edtName", {104, top, 206, 22});
  edtName->SetVisible(false);
  edtPassword->SetPasswordChar(L'*');
  edtBalance->SetText(kDefaultBalance);

  rdoType = NewChild<ui::TRadioGroup>(this, L"rdoType", {20, 176, 290, 56}, L"帐户类型");
  rdoType->SetColumns(3);
  rdoType->SetItems({L"普通帐户", L"代理帐户", L"测试帐户"});
  // Index 0 is preselected; the caller sends this index to the service as the type.
  rdoType->SetItemIndex(0);

  btnOK = NewChild<ui::TButton>(this, L"btnOK", {140, 250, 80, 28}, L"确定");
  btnOK->SetDefault(true);
  btnCancel = NewChild<ui::TButton>(this, L"btnCancel", {230, 250, 80, 28}, L"取消");
  btnCancel->Cancel = true;

  edtBalance->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtBalanceKeyPress(s, k); };
  OnKeyPress = [this](base::TComponent* s, wchar_t& k) { FormKeyPress(s, k); };
  btnOK->OnClick = [this](base::TComponent* s) { btnOKClick(s); };
  btnCancel->OnClick = [this](base::TComponent* s) { btnCancelClick(s); };
}

TfrmCreatesubAccount::~TfrmCreatesubAccount() {
  if (frmCreatesubAccount == this) frmCreatesubAccount = nullptr;
}

void TfrmCreatesubAccount::edtBalanceKeyPress(base::TComponent*, wchar_t& Key) {
  // Setting Key to 0 drops the keystroke.
  if (!addressbook::NumberKeyKept(Key)) Key = 0;
}

void TfrmCreatesubAccount::FormKeyPress(base::TComponent*, wchar_t& Key) {
  if (Key != 13) return;
  ui::TWinControl* active = ActiveControl();
  // A memo keeps Enter for its line breaks.
  if (active && active->InheritsFrom("TCustomMemo")) return;
  // With KeyPreview on, the form sees the key first, and clearing it keeps Enter from reaching the
  // focused control.
  Key = 0;
  SelectNext(active, true);
}

void TfrmCreatesubAccount::btnOKClick(base::TComponent*) {
  // Blank or all-space text becomes "0", which then passes the whole-number check.
  if (base::text::TrimBlanks(base::text::FromWide(edtBalance->Text())).empty()) edtBalance->SetText(L"0");
  if (!core::accounts::WholeNumber(base::text::FromWide(edtBalance->Text()))) {
    shared::ShowWarning(L"充值条数“" + edtBalance->Text() + L"”不是整数，请输入一个整数。");
    edtBalance->SetFocus();
    return;
  }
  ModalResult = ui::mrOk;
}

void TfrmCreatesubAccount::btnCancelClick(base::TComponent*) { ModalResult = ui::mrCancel; }

void TfrmCreatesubAccount::ClearForNext() {
  // The type choice is kept; only the edits are reset.
  for (ui::TEdit* edit : {edtLoginID, edtPassword, edtPhone, edtiAddress, edtName}) edit->Clear();
  edtBalance->SetText(kDefaultBalance);
}

}  // namespace mainwindow
