// The main window's account tools: the sub-account page, the signature, the
// balance query and the upgrade check; and the binding of these and of the
// database tools to their actions and menu items.
#include <cmath>
#include <cstdio>

#include "base/text/encoding.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "mainwindow/accounts/account_manage.h"
#include "mainwindow/main_form.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/routines/updater.h"
#include "shared/webinterface/web_interface.h"
#include "ui/seams/input_query.h"

namespace mainwindow {

namespace {

using base::text::FromWide;
using base::text::ToWide;

// The balance as a decimal number: whole numbers without a fraction.
std::wstring BalanceText(double balance) {
  wchar_t text[64];
  if (std::floor(balance) == balance && std::fabs(balance) < 1e15)
    std::swprintf(text, 64, L"%.0f", balance);
  else
    std::swprintf(text, 64, L"%g", balance);
  return text;
}

// The service's reason on a line of its own, when there is one.
std::wstring WithReason(const std::wstring& message) {
  const std::wstring reason = shared::gWebInterFace->GetLastMsg();
  if (reason.empty() || reason == shared::kSuccessText) return message;
  return message + L"\r\n" + reason;
}

}  // namespace

void TfrmMainForm::BindTools() {
  actAccountManage->OnExecute = [this](base::TComponent* s) { actAccountManageExecute(s); };
  actBalance->OnExecute = [this](base::TComponent* s) { actBalanceExecute(s); };
  actUpdate->OnExecute = [this](base::TComponent* s) { actUpdateExecute(s); };
  N26->OnClick = [this](base::TComponent* s) { N26Click(s); };
  N27->OnClick = [this](base::TComponent* s) { N27Click(s); };
  N23->OnClick = [this](base::TComponent* s) { N23Click(s); };
  N24->OnClick = [this](base::TComponent* s) { N24Click(s); };
  N25->OnClick = [this](base::TComponent* s) { N25Click(s); };
  N22->OnClick = [this](base::TComponent* s) { N22Click(s); };
}

void TfrmMainForm::actAccountManageExecute(base::TComponent*) {
  if (!shared::DatabaseOrWarn()) return;
  if (!frmAccountmanage) frmAccountmanage = ui::CreateForm<TfrmAccountmanage>(this);
  frmAccountmanage->FollowAccount();
  HostPage(*frmAccountmanage);
}

void TfrmMainForm::N22Click(base::TComponent*) {
  const auto config = shared::ProgramPath(core::kConfigFile);
  std::wstring sign = ToWide(core::IniReadString(config, u"SMS", u"SMSSIGN"));
  // Cancelled, the box gives back the signature it was shown with.
  ui::AskText(L"修改短信签名", L"请输入新短信签名", sign);
  core::IniWriteString(config, u"SMS", u"SMSSIGN", FromWide(sign));
  if (messaging::TfrmSendSMS* page = messaging::frmSendSMS) {
    page->lblSign->SetCaption(sign);
    page->RecomputeSignLength();
    page->memContentChange(page);
  }
}

void TfrmMainForm::actBalanceExecute(base::TComponent*) {
  if (!shared::gWebInterFace) return;
  if (shared::gWebInterFace->AccountBalance(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd)) == 0)
    shared::ShowInfo(L"您的帐户余额为:" + BalanceText(core::gParam.Balance) + L"条");
  else
    shared::ShowInfo(WithReason(L"查询失败!"));
}

void TfrmMainForm::actUpdateExecute(base::TComponent*) {
  if (!shared::gWebInterFace) return;
  const std::wstring reply = shared::gWebInterFace->GetNewVersion(ToWide(core::gParam.Version));
  if (!reply.empty()) {
    shared::StartUpdater();
    return;
  }
  switch (shared::gWebInterFace->LastOutcome()) {
    case shared::TCallOutcome::Offline: break;  // the wrapper has said so
    case shared::TCallOutcome::Failed: shared::ShowWarning(WithReason(L"检查新版本失败!")); break;
    case shared::TCallOutcome::Done: shared::ShowInfo(L"没有可供下载的新版本软件！"); break;
  }
}

}  // namespace mainwindow
