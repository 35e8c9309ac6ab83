// TfrmAccountmanage: the sub-accounts of the logged-in account, listed from
// the local mirror table, and the service's sub-account operations on them.
// Each operation calls the service first and changes the table only after
// the service agreed. The listing follows the account: after a reconnect
// under another account it lists that account's sub-accounts, and a button
// pressed on the previous account's rows only brings the new listing.
#pragma once

#include <string>

#include "ui/controls/buttons.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"

namespace core::db {
class TADOQuery;
class TDataSource;
}  // namespace core::db

namespace mainwindow {

class TfrmAccountmanage : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmAccountmanage, ui::TForm)
 public:
  explicit TfrmAccountmanage(base::TComponent* owner);
  ~TfrmAccountmanage() override;

  ui::TPanel* pnlLeft;
  ui::TBitBtn* BitBtn1;
  ui::TBitBtn* btnChargeUp;
  ui::TBitBtn* btnRefresh;
  ui::TBitBtn* btnDelete;
  ui::TBitBtn* btnStop;
  ui::TBitBtn* btnResetPwd;  // hidden
  ui::TBitBtn* btnSetLive;
  ui::TDBGrid* DBGrid1;
  core::db::TADOQuery* qryAccount;
  core::db::TDataSource* dsAccount;

  void FormCreate(base::TComponent* Sender);
  void BitBtn1Click(base::TComponent* Sender);
  void btnChargeUpClick(base::TComponent* Sender);
  void btnDeleteClick(base::TComponent* Sender);
  void btnStopClick(base::TComponent* Sender);
  void btnSetLiveClick(base::TComponent* Sender);
  void btnResetPwdClick(base::TComponent* Sender);
  void btnRefreshClick(base::TComponent* Sender);

  // Lists the logged-in account's sub-accounts when the listing belongs to
  // another account (or is closed); true when it did.
  bool FollowAccount();
  // The account whose sub-accounts are listed.
  const std::u16string& ListedAccount() const { return listedAccount_; }

  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  // A row of the logged-in account's listing is current; after a change of
  // account the listing is renewed instead and there is none.
  bool RowSelected();
  std::wstring RowText(const char16_t* field) const;
  void Relist();
  std::u16string listedAccount_;
  ui::TFootRoom footRoom_;
};

extern TfrmAccountmanage* frmAccountmanage;

// The warning of a failed operation: the message, then the service's reason
// on the next line when there is one.
std::wstring FailureText(const std::wstring& message);

}  // namespace mainwindow
