// The main window's settings commands: 系统设置 (then the receive timer and,
// when its name changed, the modem port), 号码归属设置, 口令修改 and 关于....
#include <memory>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/params/params.h"
#include "core/settings/prefix_lists.h"
#include "mainwindow/main_form.h"
#include "mainwindow/modem_port_failure.h"
#include "mainwindow/settings/about_box.h"
#include "mainwindow/settings/change_pwd.h"
#include "mainwindow/settings/number_domain.h"
#include "mainwindow/settings/system_config.h"
#include "serialport/comm.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"

namespace mainwindow {

namespace {
// The modem's caller-ID switch, ended by a carriage return.
constexpr char kCallerIdCommand[] = "AT+VCID=1\r";
}  // namespace

void TfrmMainForm::N16Click(base::TComponent*) {
  if (!frmSystemConfig) frmSystemConfig = ui::CreateForm<TfrmSystemConfig>(this);
  frmSystemConfig->ShowModal();
  ArmReceiveTimer();
  if (core::gParam.RecPhone != 1 || !Comm1) return;
  const std::wstring port = base::text::ToWide(core::gParam.ModemCom);
  if (port == Comm1->CommName()) return;
  try {
    ReopenModemPort(port);
  } catch (const serialport::ECommsError& e) {
    // The port, why and where it is set; it stays closed under its new name.
    shared::ShowError(ModemPortFailure(port, e.what()));
  } catch (...) {
    ui::HandleEscapedException();
  }
}

void TfrmMainForm::ReopenModemPort(const std::wstring& port) {
  // Bytes of the last opening are no part of a report on the new one.
  FCallerIdReader = core::TCallerIdReader();
  FCommErrorShown = false;
  if (Comm1->Handle()) Comm1->CloseCommPort();
  Comm1->SetCommName(port);
  Comm1->OpenCommPort();
  Comm1->SendCommData(kCallerIdCommand, sizeof kCallerIdCommand - 1);
}

void TfrmMainForm::N31Click(base::TComponent*) {
  if (!frmNumberDomain) frmNumberDomain = ui::CreateForm<TfrmNumberDomain>(this);
  frmNumberDomain->ShowLists(core::settings::PrefixListsOf(core::gParam));
  if (frmNumberDomain->ShowModal() != ui::mrOk) return;
  try {
    base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
    core::settings::StorePrefixLists(frmNumberDomain->CheckedLists(), core::gParam, config);
  } catch (...) {
    ui::HandleEscapedException();
  }
}

void TfrmMainForm::actPasswordExecute(base::TComponent*) {
  if (!frmChangePwd) frmChangePwd = ui::CreateForm<TfrmChangePwd>(this);
  for (ui::TEdit* edit : {frmChangePwd->edtOldPwd, frmChangePwd->edtnewpwd, frmChangePwd->edtnewPwd2})
    edit->Clear();
  frmChangePwd->ShowModal();
}

void TfrmMainForm::N19Click(base::TComponent*) {
  const std::unique_ptr<TAboutBox> about(ui::CreateForm<TAboutBox>(this));
  about->ShowModal();
}

}  // namespace mainwindow
