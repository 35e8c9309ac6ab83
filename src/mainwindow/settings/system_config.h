// TfrmSystemConfig ("系统设置"): the automatic-receive switch and interval,
// the proxy and the caller-ID modem port on the first tab, the room types on
// the second, the two booking message texts on the third. Closing it, in
// any way, stores what it holds (core/settings decides what); the main
// window then applies the receive timer and the modem port.
#pragma once

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmSystemConfig : public ui::TForm {
  SMS_CLASS(TfrmSystemConfig, ui::TForm)
 public:
  explicit TfrmSystemConfig(base::TComponent* owner);
  ~TfrmSystemConfig() override;

  ui::TPageControl* PageControl1;
  ui::TTabSheet* TabSheet1;
  ui::TCheckBox* chkAutoRec;
  ui::TLabel* lblEvery;
  ui::TComboBox* cbbAutoRec;
  ui::TLabel* lblSeconds;
  ui::TCheckBox* chkProxy;
  ui::TGroupBox* grpProxy;
  ui::TLabel* lblProxyIP;
  ui::TEdit* edtProxyIP;
  ui::TLabel* lblPort;
  ui::TEdit* edtPort;
  ui::TLabel* lblUsername;
  ui::TEdit* edtUsername;
  ui::TLabel* lblProxyPwd;
  ui::TEdit* edtProxyPwd;
  ui::TLabel* lblModem;
  ui::TEdit* edtCom;
  ui::TTabSheet* TabSheet2;
  ui::TDBGrid* DBGrid1;
  ui::TTabSheet* TabSheet3;
  ui::TLabel* lblSucc;
  ui::TMemo* memSucc;
  ui::TLabel* lblFail;
  ui::TMemo* memFail;
  ui::TButton* btnClose;

  core::db::TADOQuery* ADOTable1;
  core::db::TDataSource* DataSource1;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormClose(base::TComponent* Sender, ui::TCloseAction& Action);
  void chkProxyClick(base::TComponent* Sender);

 private:
  // A room-type row still being edited is written (an untouched new row is
  // dropped) before the dialog goes.
  void PostRoomTypes();
};

// Made by the main window's 系统设置 on first use; lives until the main
// window goes.
extern TfrmSystemConfig* frmSystemConfig;

// The receive intervals offered, in seconds.
inline constexpr const wchar_t* kReceiveIntervalItems[] = {L"10",  L"15",  L"30",  L"60",
                                                           L"120", L"300", L"600", L"900"};

}  // namespace mainwindow
