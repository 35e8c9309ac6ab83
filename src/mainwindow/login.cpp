/*
 * The login dialog, with proxy settings shown or hidden by changing its height. FormShow loads the
 * proxy settings and the offline choice from the config file. OK logs in either offline, filling
 * gParam without checking the password, or online: it sets or clears the proxy, offers an update,
 * calls Login, copies its results into gParam, and saves the account and proxy settings. FLoginOK
 * and ModalResult report the outcome.
 */
#include "mainwindow/login.h"

#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/routines/updater.h"
#include "shared/webinterface/web_interface.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"

namespace mainwindow {

TfrmLogin* frmLogin = nullptr;

namespace {

using base::text::FromWide;
using base::text::ToWide;

// At 160 the check boxes (top 100) show and the proxy part (from 140) does not; 275 reaches below
// the group box's bottom at 238. 200 lies between the two heights, to tell them apart.
constexpr int kCollapsedHeight = 160;
constexpr int kExpandedHeight = 275;
constexpr int kToggleHeight = 200;

std::filesystem::path Config() { return shared::ProgramPath(core::kConfigFile); }

std::wstring ReadConfig(std::u16string_view section, std::u16string_view key) {
  return ToWide(core::IniReadString(Config(), section, key));
}

void WriteConfig(std::u16string_view section, std::u16string_view key, const std::wstring& value) {
  core::IniWriteString(Config(), section, key, FromWide(value));
}

}  // namespace

TfrmLogin::TfrmLogin(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmLogin");
  SetCaption(L"用户登陆");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poDesktopCenter;
  // Built at full height; FormCreate collapses it.
  SetBounds(0, 0, 305, kExpandedHeight);

  using ui::NewChild;
  lblLoginID = NewChild<ui::TLabel>(this, L"lblLoginID", {20, 14, 70, 13}, L"帐户名称：");
  edtLoginID = NewChild<ui::TEdit>(this, L"edtLoginID", {92, 10, 190, 21});
  edtLoginID->SetTabStop(true);
  lblPwd = NewChild<ui::TLabel>(this, L"lblPwd", {20, 42, 70, 13}, L"口    令：");
  edtPwd = NewChild<ui::TEdit>(this, L"edtPwd", {92, 38, 190, 21});
  edtPwd->SetPasswordChar(L'*');
  edtPwd->SetTabStop(true);

  btnOk = NewChild<ui::TButton>(this, L"btnOk", {20, 68, 75, 25}, L"确定");
  btnOk->SetDefault(true);
  btnOk->SetTabStop(true);
  btnOk->OnClick = [this](base::TComponent* sender) { btnOkClick(sender); };
  btnCancel = NewChild<ui::TButton>(this, L"btnCancel", {114, 68, 75, 25}, L"取消");
  btnCancel->Cancel = true;
  btnCancel->SetTabStop(true);
  btnCancel->OnClick = [this](base::TComponent* sender) { btnCancelClick(sender); };
  btnProxy = NewChild<ui::TButton>(this, L"btnProxy", {207, 68, 75, 25}, L"代理设置");
  btnProxy->SetTabStop(true);
  btnProxy->OnClick = [this](base::TComponent* sender) { btnProxyClick(sender); };

  chkPwd = NewChild<ui::TCheckBox>(this, L"chkPwd", {20, 100, 90, 17}, L"记住密码");
  chkPwd->SetTabStop(true);
  chkOffLine = NewChild<ui::TCheckBox>(this, L"chkOffLine", {120, 100, 90, 17}, L"离线登陆");
  chkOffLine->Hint = L"离线登录时，不对帐户口令进行验证。";
  chkOffLine->ShowHint = true;

  // Below the buttons: seen only when the dialog is expanded.
  chkProxy = NewChild<ui::TCheckBox>(this, L"chkProxy", {20, 140, 90, 17}, L"使用代理");
  chkProxy->SetTabStop(true);
  chkProxy->OnClick = [this](base::TComponent* sender) { chkProxyClick(sender); };
  grpProxy = NewChild<ui::TGroupBox>(this, L"grpProxy", {12, 158, 272, 80}, L"代理服务器设置");
  grpProxy->SetEnabled(false);
  lblProxyIP = NewChild<ui::TLabel>(grpProxy, L"lblProxyIP", {8, 24, 48, 13}, L"IP地址：", this);
  edtProxyIP = NewChild<ui::TEdit>(grpProxy, L"edtProxyIP", {58, 20, 110, 21}, L"", this);
  lblPort = NewChild<ui::TLabel>(grpProxy, L"lblPort", {174, 24, 36, 13}, L"端口：", this);
  edtPort = NewChild<ui::TEdit>(grpProxy, L"edtPort", {212, 20, 50, 21}, L"0", this);
  lblUsername = NewChild<ui::TLabel>(grpProxy, L"lblUsername", {8, 54, 48, 13}, L"用户名：", this);
  edtUsername = NewChild<ui::TEdit>(grpProxy, L"edtUsername", {58, 50, 80, 21}, L"", this);
  lblProxyPwd = NewChild<ui::TLabel>(grpProxy, L"lblProxyPwd", {144, 54, 36, 13}, L"密码：", this);
  edtProxyPwd = NewChild<ui::TEdit>(grpProxy, L"edtProxyPwd", {182, 50, 80, 21}, L"", this);
  for (ui::TEdit* edit : {edtProxyIP, edtPort, edtUsername, edtProxyPwd}) edit->SetTabStop(true);

  SetActiveControl(edtLoginID);
  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
}

void TfrmLogin::FormCreate(base::TComponent*) {
  SetHeight(kCollapsedHeight);
  // The offline box is hidden from the start, yet its checked state still decides the path in
  // btnOkClick.
  chkOffLine->Hide();
}

void TfrmLogin::FormShow(base::TComponent*) {
  // The proxy fields are filled only when UseProxy is 1; otherwise the edits keep what they hold.
  if (core::IniReadInteger(Config(), u"Proxy", u"UseProxy") == 1) {
    chkProxy->SetChecked(true);
    grpProxy->SetEnabled(true);
    edtProxyIP->SetText(ReadConfig(u"Proxy", u"ProxyIP"));
    edtPort->SetText(ReadConfig(u"Proxy", u"ProxyPort"));
    edtUsername->SetText(ReadConfig(u"Proxy", u"ProxyUser"));
    edtProxyPwd->SetText(ReadConfig(u"Proxy", u"ProxyPwd"));
  }
  // ForceOnline overrides the saved offline choice.
  chkOffLine->SetChecked(!ForceOnline && core::IniReadInteger(Config(), u"Account", u"OfflineLogin") == 1);
  // "Remember password" is ticked when the password edit already holds text at showing.
  chkPwd->SetChecked(!edtPwd->Text().empty());
  // The caret waits where the user types next: the password after a
  // remembered account, else the account (selected whole when filled in).
  SetActiveControl(!edtLoginID->Text().empty() && edtPwd->Text().empty() ? edtPwd : edtLoginID);
}

void TfrmLogin::btnProxyClick(base::TComponent*) {
  // 160 is below 200, so it becomes 275; 275 is not below 200, so it becomes 160.
  SetHeight(Height() >= kToggleHeight ? kCollapsedHeight : kExpandedHeight);
}

void TfrmLogin::chkProxyClick(base::TComponent*) { grpProxy->SetEnabled(chkProxy->Checked()); }

void TfrmLogin::btnCancelClick(base::TComponent*) {
  FLoginOK = false;
  ModalResult = ui::mrCancel;
}

void TfrmLogin::btnOkClick(base::TComponent*) {
  // Set before either path; only the offline path sets it back to false.
  core::gParam.Online = true;
  if (chkOffLine->Checked() && !ForceOnline)
    LoginOffline();
  else
    LoginOnline();
}

void TfrmLogin::LoginOffline() {
  FLoginOK = true;
  core::gParam.LoginID = FromWide(edtLoginID->Text());
  core::gParam.AccountPwd = FromWide(edtPwd->Text());
  core::gParam.Online = false;
  // The values a server login would return are set to fixed ones here, without asking the service.
  core::gParam.LoginField4 = 1;
  core::gParam.SMSLengthLimit = {70, 70, 70, 56};
  ModalResult = ui::mrOk;
  core::IniWriteInteger(Config(), u"Account", u"OffLineLogin", 1);
}

void TfrmLogin::LoginOnline() {
  // The offline flag is cleared before any check, so even a failed online attempt clears it.
  core::IniWriteInteger(Config(), u"Account", u"OffLineLogin", 0);
  shared::TwebInterFace* service = shared::gWebInterFace.get();
  if (!service) {
    shared::ShowWarning(L"登陆服务器失败，错误原因为：“服务未能启动”！");
    return;
  }
  if (chkProxy->Checked()) {
    // Only the IP address is required; port, user and password go in as typed.
    if (edtProxyIP->Text().empty()) {
      shared::ShowWarning(L"代理IP地址不能为空！");
      return;
    }
    service->SetProxy(edtProxyIP->Text(), edtPort->Text(), edtUsername->Text(), edtProxyPwd->Text());
  } else {
    // A proxy set by an earlier attempt must not stay on the transport.
    service->ClearProxy();
  }

  // A non-empty answer means a newer version exists. Agreeing starts the updater and drops the
  // login; ModalResult stays unset, so the dialog stays open.
  if (!service->GetNewVersion(ToWide(core::gParam.Version)).empty() &&
      shared::ShowConfirm(L"服务器上存在新版软件，您是否立即下载？") == IDYES) {
    shared::StartUpdater();
    FLoginOK = false;
    return;
  }

  // These are handed to Login and copied into gParam only when it returns 0, so a failed login
  // leaves gParam unchanged.
  int flag = core::gParam.LoginFlag;
  int smallLimit = core::gParam.SmallSendLimit;
  int smallCount = core::gParam.SmallSendCount;
  const int result = service->Login(edtLoginID->Text(), edtPwd->Text(), L"", flag, smallLimit, smallCount);
  if (result != 0) {
    shared::ShowWarning(L"登陆服务器失败，错误原因为：“" + service->GetLastMsg() + L"”！");
    return;
  }
  core::gParam.LoginFlag = flag;
  core::gParam.SmallSendLimit = smallLimit;
  core::gParam.SmallSendCount = smallCount;

  FLoginOK = true;
  core::gParam.LoginID = FromWide(edtLoginID->Text());
  core::gParam.AccountPwd = FromWide(edtPwd->Text());
  // Only the account name and the remember-password choice are written here, not the password.
  WriteConfig(u"Account", u"LoginID", edtLoginID->Text());
  WriteConfig(u"Account", u"SaveAccountPwd", chkPwd->Checked() ? L"1" : L"0");
  // Proxy settings are written only while the proxy is in use.
  if (chkProxy->Checked()) {
    core::IniWriteInteger(Config(), u"Proxy", u"UseProxy", 1);
    WriteConfig(u"Proxy", u"ProxyIP", edtProxyIP->Text());
    WriteConfig(u"Proxy", u"ProxyPort", edtPort->Text());
    WriteConfig(u"Proxy", u"ProxyUser", edtUsername->Text());
    WriteConfig(u"Proxy", u"ProxyPwd", edtProxyPwd->Text());
  }
  ModalResult = ui::mrOk;
}

}  // namespace mainwindow
