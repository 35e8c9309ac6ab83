/*
 * The sub-account page: a left column of buttons and a read-only grid, bound through dsAccount to
 * qryAccount, which lists the local table's sub-accounts of listedAccount_. Each handler first
 * calls FollowAccount, directly or through RowSelected, so that a listing of another account is
 * renewed instead of acted on. It then asks the web service, and only when the service returns 0
 * does it change the table through the accounts store. Failures go through WarnFailed, which stays
 * silent when the service was found offline. FormCreate connects the query to the data module and
 * makes the first listing.
 */
#include "mainwindow/accounts/account_manage.h"

#include <algorithm>
#include <optional>

#include "base/text/encoding.h"
#include "core/accounts/subaccount_codes.h"
#include "core/accounts/subaccount_store.h"
#include "core/db/data_module.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/accounts/create_sub_account.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/input_dialog.h"
#include "shared/routines/input_rules.h"
#include "shared/routines/message_boxes.h"
#include "shared/webinterface/web_interface.h"
#include "ui/child_control.h"
#include "ui/seams/input_query.h"

namespace mainwindow {

TfrmAccountmanage* frmAccountmanage = nullptr;

namespace {

using base::text::FromWide;
using base::text::ToWide;
namespace accounts = core::accounts;

// Buttons stack from top 12, each 30 high with a gap of 10, so button n (from 0) starts at 12 +
// 40n; the seventh starts at 252. The 130-wide column holds the 110-wide buttons placed at left
// 10.
constexpr int kButtonTop = 12, kButtonHeight = 30, kButtonGap = 10, kButtonWidth = 110, kColumnWidth = 130;

// The logged-in account's credentials, sent with every service call.
std::wstring User() { return ToWide(core::gParam.LoginID); }
std::wstring Pwd() { return ToWide(core::gParam.AccountPwd); }

// Offline, the wrapper has already said so; any other failure is shown.
void WarnFailed(const std::wstring& message) {
  if (shared::gWebInterFace && shared::gWebInterFace->LastOutcome() == shared::TCallOutcome::Offline) return;
  shared::ShowWarning(FailureText(message));
}

}  // namespace

std::wstring FailureText(const std::wstring& message) {
  const std::wstring reason = shared::gWebInterFace ? shared::gWebInterFace->GetLastMsg() : std::wstring();
  // The service's reason is added only when there is one and it is not its success text; without a
  // service, the message stands alone.
  if (reason.empty() || reason == shared::kSuccessText) return message;
  return message + L"\r\n" + reason;
}

TfrmAccountmanage::TfrmAccountmanage(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmAccountmanage");
  SetCaption(L"帐户管理");
  SetBounds(0, 0, 700, 500);

  pnlLeft = ui::NewChild<ui::TPanel>(this, L"pnlLeft", this);
  pnlLeft->SetAlign(ui::TAlign::alLeft);
  pnlLeft->SetWidth(kColumnWidth);
  pnlLeft->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlLeft->SetCaption(L"");
  struct {
    const wchar_t* name;
    const wchar_t* caption;
    ui::TBitBtn** button;
  } const buttons[] = {
      {L"BitBtn1", L"创建子帐户", &BitBtn1},   {L"btnChargeUp", L"子帐户充值", &btnChargeUp},
      {L"btnRefresh", L"子帐户刷新", &btnRefresh}, {L"btnDelete", L"子帐户删除", &btnDelete},
      {L"btnStop", L"子帐户停用", &btnStop},     {L"btnSetLive", L"子账户启用", &btnSetLive},
      {L"btnResetPwd", L"密码重置", &btnResetPwd},
  };
  int top = kButtonTop;
  for (const auto& b : buttons) {
    *b.button = ui::NewChild<ui::TBitBtn>(pnlLeft, b.name, {10, top, kButtonWidth, kButtonHeight}, b.caption, this);
    top += kButtonHeight + kButtonGap;
  }
  // Built like the others but hidden; MinClientSize counts only visible buttons, so it adds no
  // height.
  btnResetPwd->SetVisible(false);

  // The query gets its connection in FormCreate, not here.
  qryAccount = new core::db::TADOQuery(this);
  qryAccount->SetName(L"qryAccount");
  dsAccount = new core::db::TDataSource(this);
  dsAccount->SetName(L"dsAccount");
  dsAccount->SetDataSet(qryAccount);
  DBGrid1 = ui::NewChild<ui::TDBGrid>(this, L"DBGrid1", this);
  DBGrid1->SetAlign(ui::TAlign::alClient);
  DBGrid1->SetDataSource(dsAccount);
  DBGrid1->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                      ui::dgTabs);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
    bool visible;
  } columns[] = {
      {u"loginid", u"用户名", 91, true}, {u"type", u"帐户类型", 99, true},  {u"balance", u"可发条数", 77, true},
      {u"status", u"帐户状态", 67, true}, {u"name", u"客户名", 64, false}, {u"phone", u"联系电话", 78, true},
      {u"address", u"地址", 160, true},
  };
  for (const auto& c : columns) {
    dbgrid::TColumn& column = DBGrid1->Columns().Add(c.field, c.title, c.width);
    column.Title.Alignment = dbgrid::TAlignment::taCenter;
    column.Visible = c.visible;
  }
  // Changed is called once, after all columns were added; the name column exists but is not shown.
  DBGrid1->Columns().Changed();
  shared::SetupDBGrid(*DBGrid1);
  DBGrid1->SetDefaultDrawing(true);

  BitBtn1->OnClick = [this](base::TComponent* s) { BitBtn1Click(s); };
  btnChargeUp->OnClick = [this](base::TComponent* s) { btnChargeUpClick(s); };
  btnRefresh->OnClick = [this](base::TComponent* s) { btnRefreshClick(s); };
  btnDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  btnStop->OnClick = [this](base::TComponent* s) { btnStopClick(s); };
  btnSetLive->OnClick = [this](base::TComponent* s) { btnSetLiveClick(s); };
  btnResetPwd->OnClick = [this](base::TComponent* s) { btnResetPwdClick(s); };
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
}

TfrmAccountmanage::~TfrmAccountmanage() {
  DoDestroy();
  // The global is cleared only while it still points at this form.
  if (frmAccountmanage == this) frmAccountmanage = nullptr;
}

void TfrmAccountmanage::FormCreate(base::TComponent*) {
  // Without the data module the query has no connection, and Relist then does nothing.
  if (core::db::dmData) qryAccount->SetConnection(core::db::dmData->conData);
  Relist();
}

void TfrmAccountmanage::Relist() {
  // With no live connection the old listing stays, and so does listedAccount_.
  if (!qryAccount->Connection() || !qryAccount->Connection()->Connected()) return;
  listedAccount_ = core::gParam.LoginID;
  accounts::OpenSubAccounts(*qryAccount, listedAccount_);
}

bool TfrmAccountmanage::FollowAccount() {
  // Nothing to do when the query is open for the logged-in account; otherwise relist and report
  // true.
  if (qryAccount->Active() && listedAccount_ == core::gParam.LoginID) return false;
  Relist();
  return true;
}

bool TfrmAccountmanage::RowSelected() {
  // A relist means the shown rows belonged to another account or none were open, so no row counts
  // as chosen and the handler ends with the new listing.
  if (FollowAccount()) return false;
  return qryAccount->Active() && !qryAccount->IsEmpty() && !qryAccount->Eof();
}

std::wstring TfrmAccountmanage::RowText(const char16_t* field) const {
  return ToWide(qryAccount->FieldByName(field).AsString());
}

void TfrmAccountmanage::BitBtn1Click(base::TComponent*) {
  if (!shared::gWebInterFace) return;
  FollowAccount();
  if (!frmCreatesubAccount) frmCreatesubAccount = ui::CreateForm<TfrmCreatesubAccount>(this);
  TfrmCreatesubAccount& dialog = *frmCreatesubAccount;
  if (dialog.ShowModal() != ui::mrOk) return;
  // The dialog lets only a whole number through.
  const std::optional<long long> balance = accounts::WholeNumber(FromWide(dialog.edtBalance->Text()));
  // The balance is parsed again for the table row; text that is no whole number ends here.
  if (!balance) return;
  // A negative index (no item chosen) counts as type 0; the same index picks the type text saved
  // in the row.
  const int type = std::max(0, dialog.rdoType->ItemIndex());
  const int result = shared::gWebInterFace->CreateSubAccount(
      User(), Pwd(), dialog.edtLoginID->Text(), dialog.edtPassword->Text(), std::to_wstring(type),
      dialog.edtBalance->Text(), dialog.edtiAddress->Text(), dialog.edtPhone->Text());
  // On refusal the dialog keeps what was typed, for the next try.
  if (result != 0) {
    WarnFailed(L"创建子帐户失败！");
    return;
  }
  accounts::TSubAccountRow row;
  row.ParentId = core::gParam.LoginID;
  row.Type = FromWide(dialog.rdoType->Item(type));
  // The row stores the parsed number's digits, not the typed text.
  row.Balance = FromWide(std::to_wstring(*balance));
  row.LoginId = FromWide(dialog.edtLoginID->Text());
  row.Phone = FromWide(dialog.edtPhone->Text());
  row.Address = FromWide(dialog.edtiAddress->Text());
  row.Status = accounts::kStatusLive;
  // The edits are cleared only after the service created the account.
  dialog.ClearForNext();
  // The new row goes into the mirror table only when there is a connection; Relist then shows it.
  if (core::db::TADOConnection* con = qryAccount->Connection()) accounts::InsertSubAccount(*con, row);
  Relist();
}

void TfrmAccountmanage::btnChargeUpClick(base::TComponent*) {
  if (!RowSelected() || !shared::gWebInterFace) return;
  const std::wstring loginId = RowText(u"loginid");
  int count = 0;
  try {
    count = shared::InputNumber(L"子帐户充值", L"请为“" + loginId + L"”输入充值条数：", 0);
  } catch (const shared::EConvertError&) {
    shared::ShowWarning(L"充值条数必须是整数！");
    return;
  }
  // A count of 0 (the preset) or below asks nothing of the service.
  if (count <= 0) return;
  // The new balance is worked out before the service is asked, so that a
  // charge the service made is never left out of the table.
  const std::optional<long long> charged = accounts::ChargedBalance(FromWide(RowText(u"balance")), count);
  if (!charged) {
    shared::ShowWarning(L"子帐户“" + loginId + L"”的可发条数“" + RowText(u"balance") +
                        L"”不是整数，没有充值。请先点“子帐户刷新”取回服务器上的可发条数。");
    return;
  }
  if (shared::gWebInterFace->ChargeSubAccount(User(), Pwd(), loginId, std::to_wstring(count)) != 0) {
    WarnFailed(L"子帐户充值失败！");
    return;
  }
  accounts::SetCurrentBalance(*qryAccount, *charged);
}

void TfrmAccountmanage::btnDeleteClick(base::TComponent*) {
  if (!RowSelected() || !shared::gWebInterFace) return;
  // Only accounts whose type text equals kTypeTest may be deleted.
  if (RowText(u"type") != ToWide(accounts::kTypeTest)) {
    shared::ShowWarning(L"非测试帐户不允许删除！");
    return;
  }
  // Any answer but 6 ends here without a call.
  if (shared::ShowConfirm(L"您真的要删除这个子帐户吗?") != 6) return;
  if (shared::gWebInterFace->DeleteSubAccount(User(), Pwd(), RowText(u"loginid")) != 0) {
    WarnFailed(L"删除子帐户失败！");
    return;
  }
  accounts::DeleteCurrent(*qryAccount);
}

void TfrmAccountmanage::btnStopClick(base::TComponent*) {
  if (!RowSelected() || !shared::gWebInterFace) return;
  // An account that is already stopped is left alone, without asking.
  if (RowText(u"status") == ToWide(accounts::kStatusStopped)) return;
  if (shared::ShowConfirm(L"您真的要停用这个子帐户吗?") != 6) return;
  if (shared::gWebInterFace->PauseSubAccount(User(), Pwd(), RowText(u"loginid")) != 0) {
    WarnFailed(L"停用子帐户失败！");
    return;
  }
  accounts::SetCurrentStatus(*qryAccount, accounts::kStatusStopped);
}

void TfrmAccountmanage::btnSetLiveClick(base::TComponent*) {
  if (!RowSelected() || !shared::gWebInterFace) return;
  if (RowText(u"status") == ToWide(accounts::kStatusLive)) return;
  if (shared::ShowConfirm(L"您真的要启用这个子帐户吗?") != 6) return;
  if (shared::gWebInterFace->RestartSubAccount(User(), Pwd(), RowText(u"loginid")) != 0) {
    WarnFailed(L"启用子帐户失败！");
    return;
  }
  accounts::SetCurrentStatus(*qryAccount, accounts::kStatusLive);
}

void TfrmAccountmanage::btnResetPwdClick(base::TComponent*) {
  if (!RowSelected() || !shared::gWebInterFace) return;
  std::wstring password = L"730514";
  // The prompt starts with this text filled in; a cancelled prompt or empty text ends without a
  // call.
  if (!ui::AskText(L"子账号密码重置", L"请输入新密码", password) || password.empty()) return;
  const std::wstring loginId = RowText(u"loginid");
  if (shared::gWebInterFace->ChangeSubAccountPwd(User(), Pwd(), loginId, password) != 0) {
    WarnFailed(L"子帐户密码重置失败！");
    return;
  }
  // The table has nothing to change here; the new password is shown so it can be passed on.
  shared::ShowInfo(L"新密码重置成功，帐户" + loginId + L"的新密码是：" + password + L",请及时通知帐户使用者！");
}

void TfrmAccountmanage::btnRefreshClick(base::TComponent*) {
  if (!shared::gWebInterFace) return;
  FollowAccount();
  core::db::TADOConnection* con = qryAccount->Connection();
  if (!con || !con->Connected()) return;
  // The list is fetched only with a live connection, since the merge writes to it.
  const core::ArrayOfString list = shared::gWebInterFace->SubAccount(User(), Pwd());
  // Not an empty list: the call failed, and the rows stay as they are.
  if (shared::gWebInterFace->LastOutcome() == shared::TCallOutcome::Failed) {
    WarnFailed(L"子帐户刷新失败！");
    return;
  }
  std::vector<std::u16string> elements;
  elements.reserve(list.size());
  for (const auto& element : list) elements.push_back(FromWide(element));
  // The service's elements are merged into the rows of listedAccount_, which FollowAccount has
  // just matched to the logged-in account whenever it could relist.
  accounts::MergeSubAccounts(*con, listedAccount_, elements);
  Relist();
}

void TfrmAccountmanage::SetFootRoom(SIZE room) { footRoom_.Apply(*this, room); }

void TfrmAccountmanage::AlignControls(RECT& rect) {
  // The form's own alignment runs inside footRoom_.AlignBeside, which is given pnlLeft.
  footRoom_.AlignBeside(*this, *pnlLeft, [&] { ui::TForm::AlignControls(rect); });
}

SIZE TfrmAccountmanage::MinClientSize() {
  // Every visible button above the notice; some columns of the grid.
  constexpr int kLeastGrid = 300, kMargin = 8;
  // With six visible buttons, the last starts at 12 + 5×40 = 212 and ends at 242, so the height is
  // room.cy + 242 + 8 and the width is 130 + 300 = 430.
  int bottom = 0;
  for (int i = 0; i < pnlLeft->ControlCount(); ++i) {
    ui::TControl* c = pnlLeft->Controls(i);
    if (c->Visible()) bottom = std::max(bottom, c->Top() + c->Height());
  }
  return SIZE{pnlLeft->Width() + kLeastGrid, static_cast<int>(footRoom_.Room().cy) + bottom + kMargin};
}

}  // namespace mainwindow
