// The login dialog in-process against the stand-in service: the offline and
// online roads, the proxy, the version check, what goes to config.ini.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/text/encoding.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "mainwindow/login.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "support/window/real_keys.h"
#include "ui/seams/shell.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// Fixture for the login dialog: each test opens the dialog through Open, then reads back what the
// dialog stored with Key and what it warned about with Warnings; boxes_, config_ and app_ come
// from ProgramFolderTest.
class LoginTest : public ProgramFolderTest {
 protected:
  // The dialog is released in the destructor body, which runs before the base class destructor, so
  // the form goes before the app_ it was created on.
  ~LoginTest() override { login_.reset(); }

  // The service wrapper as the main window makes it, then the dialog as the
  // start-up block prepares it, shown (its show handler reads config.ini).
  TfrmLogin& Open(const std::u16string& config, const std::wstring& user, const std::wstring& pwd) {
    // The order counts: config.ini is written before the service wrapper is built over config_,
    // and Show runs last because its handler reads config.ini and sees the account and password
    // already set (a non-empty password leaves chkPwd ticked, an empty one leaves it clear).
    WriteConfig(config);
    MakeService();
    // Resetting login_ destroys the dialog from any earlier Open in the same test, so a reference
    // returned by the previous call must not be used after the next one.
    login_.reset(ui::CreateForm<TfrmLogin>(app_.get()));
    login_->edtLoginID->SetText(user);
    login_->edtPwd->SetText(pwd);
    login_->Show();
    return *login_;
  }
  void MakeService() {
    // Replacing the global gives each call a fresh wrapper built over config_, so a service URL
    // written after Open only takes effect once this runs again, as the proxy test does.
    shared::gWebInterFace = std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{},
                                                                config_);
  }
  std::u16string Key(std::u16string_view section, std::u16string_view key) const {
    // Absent keys and empty values both come back as u"", so the tests' u"" checks cannot tell
    // "never written" from "written empty".
    return core::IniReadString(config_, section, key);
  }
  std::vector<std::wstring> Warnings() const {
    // Only boxes captioned 警示 are kept, so the 确认 question of the version check is never counted
    // as a warning.
    std::vector<std::wstring> texts;
    for (const auto& call : boxes_->Calls())
      if (call.Caption == L"警示") texts.push_back(call.Text);
    return texts;
  }

  std::unique_ptr<TfrmLogin> login_;
};

TEST_F(LoginTest, TheDialogStartsCollapsedWithItsTexts) {
  // An empty config and an empty password give the untouched defaults: offline box hidden, proxy
  // group disabled, port 0.
  TfrmLogin& login = Open(u"", L"demo", L"");
  EXPECT_EQ(login.Caption(), L"用户登陆");
  // 160 is the collapsed height; btnProxyClick below switches it to 275 and back.
  EXPECT_EQ(login.Height(), 160);
  EXPECT_FALSE(login.chkOffLine->Visible());
  EXPECT_EQ(login.chkOffLine->Hint, L"离线登录时，不对帐户口令进行验证。");
  EXPECT_FALSE(login.grpProxy->Enabled());
  EXPECT_EQ(login.edtPort->Text(), L"0");
  EXPECT_EQ(login.edtPwd->Text(), L"");
  EXPECT_FALSE(login.chkPwd->Checked()) << "no password given, none to remember";
  // Each control paired with its expected caption, checked in one loop below.
  const struct {
    ui::TControl* control;
    const wchar_t* text;
  } texts[] = {{login.lblLoginID, L"帐户名称："}, {login.lblPwd, L"口    令："},   {login.btnOk, L"确定"},
               {login.btnCancel, L"取消"},        {login.btnProxy, L"代理设置"},    {login.chkPwd, L"记住密码"},
               {login.chkOffLine, L"离线登陆"},   {login.chkProxy, L"使用代理"},    {login.grpProxy, L"代理服务器设置"},
               {login.lblProxyIP, L"IP地址："},   {login.lblPort, L"端口："},       {login.lblUsername, L"用户名："},
               {login.lblProxyPwd, L"密码："}};
  for (const auto& t : texts) EXPECT_EQ(t.control->Caption(), t.text);
  // The proxy rows lie below what the collapsed dialog shows.
  EXPECT_GE(login.chkProxy->Top(), login.ClientHeight());
  EXPECT_GE(login.grpProxy->Top(), login.ClientHeight());
  EXPECT_LT(login.chkPwd->Top() + login.chkPwd->Height(), login.ClientHeight());

  // The first click expands to 275, where the whole proxy group fits inside the client area; the
  // second click collapses again.
  login.btnProxyClick(login.btnProxy);
  EXPECT_EQ(login.Height(), 275);
  EXPECT_LE(login.grpProxy->Top() + login.grpProxy->Height(), login.ClientHeight());
  login.btnProxyClick(login.btnProxy);
  EXPECT_EQ(login.Height(), 160);

  // chkProxyClick is called by hand after each SetChecked; the group's enabled state follows the
  // box either way.
  login.chkProxy->SetChecked(true);
  login.chkProxyClick(login.chkProxy);
  EXPECT_TRUE(login.grpProxy->Enabled());
  login.chkProxy->SetChecked(false);
  login.chkProxyClick(login.chkProxy);
  EXPECT_FALSE(login.grpProxy->Enabled());
}

TEST_F(LoginTest, ShowingReadsTheStoredProxyAndOfflineChoice) {
  // Offline choice plus a full proxy section; the show handler copies every proxy value into its
  // box and enables the group because UseProxy=1.
  TfrmLogin& login = Open(
      u"[Account]\r\nOffLineLogin=1\r\n"
      u"[Proxy]\r\nUseProxy=1\r\nProxyIP=10.0.0.8\r\nProxyPort=3128\r\nProxyUser=pu\r\nProxyPwd=pp\r\n",
      L"demo", L"kept");
  EXPECT_TRUE(login.chkProxy->Checked());
  EXPECT_TRUE(login.grpProxy->Enabled());
  EXPECT_EQ(login.edtProxyIP->Text(), L"10.0.0.8");
  EXPECT_EQ(login.edtPort->Text(), L"3128");
  EXPECT_EQ(login.edtUsername->Text(), L"pu");
  EXPECT_EQ(login.edtProxyPwd->Text(), L"pp");
  EXPECT_TRUE(login.chkOffLine->Checked());
  EXPECT_TRUE(login.chkPwd->Checked());
}

TEST_F(LoginTest, OfflineLoginTakesAnyPasswordAndNeverCallsTheService) {
  // OffLineLogin=1 in config.ini ticks the offline box, so OK accepts any password without
  // contacting the service.
  TfrmLogin& login = Open(u"[Account]\r\nOffLineLogin=1\r\n", L"someone", L"not-the-password");
  login.btnOkClick(login.btnOk);
  EXPECT_TRUE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrOk);
  EXPECT_FALSE(core::gParam.Online);
  EXPECT_EQ(core::gParam.LoginID, u"someone");
  EXPECT_EQ(core::gParam.AccountPwd, u"not-the-password");
  // The offline road fills LoginField4 and the four length limits itself, since no reply supplies
  // them.
  EXPECT_EQ(core::gParam.LoginField4, 1);
  EXPECT_EQ(core::gParam.SMSLengthLimit, (std::array<int, 4>{70, 70, 70, 56}));
  EXPECT_EQ(Key(u"Account", u"OffLineLogin"), u"1");
  EXPECT_EQ(Key(u"Account", u"LoginID"), u"") << "the offline road writes nothing else";
  // No request line and no message box at all: the offline road is silent.
  EXPECT_EQ(LastRequestLine(), "") << "no request reached the service";
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(LoginTest, ABadPasswordShowsTheServicesMessageAndTheDialogStays) {
  TfrmLogin& login = Open(u"[Account]\r\nOffLineLogin=1\r\n", L"demo", L"wrong");
  // ForceOnline is cleared and the box unticked, or the stored offline choice would accept the
  // wrong password.
  login.ForceOnline = false;
  login.chkOffLine->SetChecked(false);
  login.btnOkClick(login.btnOk);
  EXPECT_FALSE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrNone);
  ASSERT_EQ(Warnings().size(), 1u);
  // The service's own error text is quoted inside the dialog's failure sentence.
  EXPECT_EQ(Warnings()[0], L"登陆服务器失败，错误原因为：“用户名或密码错误”！");
  // The attempt writes OffLineLogin=0 before contacting the service, so it stays 0 after the
  // failure; LoginID is written only on success.
  EXPECT_EQ(Key(u"Account", u"OffLineLogin"), u"0") << "every online attempt writes 0";
  EXPECT_EQ(Key(u"Account", u"LoginID"), u"");
  EXPECT_TRUE(core::gParam.Online) << "set at the start of the attempt and left";
}

TEST_F(LoginTest, AnOnlineLoginStoresTheAccountAndTheRememberChoice) {
  // Each pass calls Open again, which replaces both the dialog and the service wrapper, so the two
  // passes do not share a dialog.
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    TfrmLogin& login = Open(u"[Proxy]\r\nUseProxy=0\r\nProxyIP=kept\r\n", L"demo", L"demo123");
    login.chkPwd->SetChecked(remember);
    login.btnOkClick(login.btnOk);
    EXPECT_TRUE(login.LoginOK());
    EXPECT_EQ(login.ModalResult, ui::mrOk);
    EXPECT_TRUE(boxes_->Calls().empty());
    EXPECT_EQ(core::gParam.LoginID, u"demo");
    EXPECT_EQ(core::gParam.AccountPwd, u"demo123");
    EXPECT_TRUE(core::gParam.Online);
    EXPECT_EQ(Key(u"Account", u"LoginID"), u"demo");
    EXPECT_EQ(Key(u"Account", u"SaveAccountPwd"), remember ? u"1" : u"0");
    EXPECT_EQ(Key(u"Account", u"AccountPwd"), u"") << "the dialog never writes the password";
    // With the proxy unticked the section stays exactly as written, including the ProxyIP value.
    EXPECT_EQ(Key(u"Proxy", u"UseProxy"), u"0") << "no proxy key is written without the proxy";
    EXPECT_EQ(Key(u"Proxy", u"ProxyIP"), u"kept");
    // The request body must name the Login operation, showing the online road reached the service.
    EXPECT_NE(StandinBody().find("Login"), std::string::npos);
  }
}

// The small-send allowance of the send road works from these three: each
// must land in its own setting, over what the main window loaded before.
TEST_F(LoginTest, TheLoginReplysFlagAndSmallSendFiguresReachTheSettings) {
  // In a reply the second comma field is the flag and the third the balance, then the pipe fields:
  // "0,1,80|3|7|..." gives LoginFlag 1, SmallSendCount 3, SmallSendLimit 7.
  const struct {
    const char* reply;  // flag, then balance | small sends left | small-send limit | ...
    int flag, smallCount, smallLimit;
  } cases[] = {
      {"0,0,500|12|34|1|70|70|70|56", 0, 12, 34},
      {"0,1,80|3|7|0|70|70|70|56", 1, 3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // As the main window's start-up loads them.
    core::gParam.LoginFlag = 1;
    core::gParam.SmallSendLimit = 5000;
    core::gParam.SmallSendCount = 0;
    TfrmLogin& login = Open(u"", L"demo", L"demo123");
    // Canned after Open sets the answer for this pass's Login call only through the running
    // service.
    Canned("Login", c.reply);
    login.btnOkClick(login.btnOk);
    ASSERT_TRUE(login.LoginOK());
    EXPECT_EQ(core::gParam.LoginFlag, c.flag);
    EXPECT_EQ(core::gParam.SmallSendCount, c.smallCount);
    EXPECT_EQ(core::gParam.SmallSendLimit, c.smallLimit);
  }
}

TEST_F(LoginTest, AnEmptyProxyAddressIsRefusedBeforeAnyRequest) {
  // Proxy ticked with an empty address: refused with a warning before any request goes out.
  TfrmLogin& login = Open(u"", L"demo", L"demo123");
  login.chkProxy->SetChecked(true);
  login.edtProxyIP->SetText(L"");
  login.edtPort->SetText(L"");
  login.btnOkClick(login.btnOk);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], L"代理IP地址不能为空！");
  EXPECT_FALSE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrNone);
  EXPECT_EQ(LastRequestLine(), "");
  // OffLineLogin is already written as 0 while UseProxy is not, so the offline write comes before
  // the proxy check.
  EXPECT_EQ(Key(u"Account", u"OffLineLogin"), u"0");
  EXPECT_EQ(Key(u"Proxy", u"UseProxy"), u"");
}

TEST_F(LoginTest, ANewerVersionAndYesStartsTheUpdaterInsteadOfLoggingIn) {
  // The service answers 2.0.0 to the version check, newer than the 1.0.0 the program reports.
  Canned("GetNewVersion", "2.0.0");
  TfrmLogin& login = Open(u"[Application]\r\nVersion=1.0.0\r\n", L"demo", L"demo123");
  // gParam.Version is what the version check sends; the body check below looks for it.
  core::gParam.Version = u"1.0.0";
  const std::filesystem::path updater = shared::ProgramPath(u"SMSUpdate.exe");
  // A two-byte file under the updater's name is enough to get past the existence check;
  // TShellScript records the launch for the checks below.
  std::ofstream(updater, std::ios::binary) << "MZ";
  // Remove deletes the file at scope exit, also when an ASSERT returns early, and its error_code
  // keeps a missing file from throwing.
  struct Remove {
    std::filesystem::path file;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  } remove{updater};
  ui::TShellScript shell;
  boxes_->Answer(IDYES);
  login.btnOkClick(login.btnOk);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"确认");
  EXPECT_EQ(boxes_->Calls()[0].Text, L"服务器上存在新版软件，您是否立即下载？");
  ASSERT_EQ(shell.Calls().size(), 1u);
  // The updater is launched from the program folder with no parameters, and the login does not go
  // on.
  EXPECT_EQ(shell.Calls()[0].File, base::text::ToWide(shared::ProgramDir()) + L"SMSUpdate.exe");
  EXPECT_EQ(shell.Calls()[0].Parameters, L"");
  EXPECT_FALSE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrNone);
  EXPECT_NE(StandinBody().find("GetNewVersion"), std::string::npos) << "the last request is the version check";
  EXPECT_NE(StandinBody().find("1.0.0"), std::string::npos);
  EXPECT_EQ(Key(u"Account", u"LoginID"), u"");

  // No: the login goes on.
  boxes_->Answer(IDNO);
  login.btnOkClick(login.btnOk);
  EXPECT_EQ(shell.Calls().size(), 1u);
  EXPECT_TRUE(login.LoginOK());
  EXPECT_NE(StandinBody().find("Login"), std::string::npos);
}

// Yes with no updater beside the program: the user is told so, with its
// path; the dialog stays for another try.
TEST_F(LoginTest, ANewerVersionAndYesWithoutTheUpdaterSaysItIsMissing) {
  // No updater file is written here, so Yes leads to a second box instead of a launch.
  Canned("GetNewVersion", "2.0.0");
  TfrmLogin& login = Open(u"[Application]\r\nVersion=1.0.0\r\n", L"demo", L"demo123");
  core::gParam.Version = u"1.0.0";
  ui::TShellScript shell;
  boxes_->Answer(IDYES);
  login.btnOkClick(login.btnOk);
  EXPECT_TRUE(shell.Calls().empty());
  ASSERT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(boxes_->Calls()[1].Caption, L"警示");
  const std::wstring said = boxes_->Calls()[1].Text;
  // The warning names the missing updater and gives its full path.
  EXPECT_NE(said.find(L"没有升级程序"), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(said));
  EXPECT_NE(said.find(base::text::ToWide(shared::ProgramDir()) + L"SMSUpdate.exe"), std::wstring::npos);
  EXPECT_FALSE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrNone);
}

TEST_F(LoginTest, ALoginThroughAProxyStoresTheProxySettings) {
  // A separate process acting as the proxy, requiring the proxy user and password entered below.
  testing_standin::StandinProcess proxy({L"--account", L"demo:demo123:7", L"--proxy-auth", L"puser:ppwd"});
  // The service host does not resolve: only the proxy can answer.
  TfrmLogin& login = Open(u"", L"demo", L"demo123");
  // The .invalid top-level domain never resolves, so only the proxy can deliver the request;
  // MakeService rebuilds the wrapper so it reads this URL, while the dialog keeps the Open state.
  WriteConfig(u"[URL]\r\nsms=http://sms.standin.invalid:9080/smsservice/services/SmsWebService\r\n", false);
  MakeService();
  login.chkProxy->SetChecked(true);
  login.edtProxyIP->SetText(L"127.0.0.1");
  login.edtPort->SetText(std::to_wstring(proxy.Port()));
  login.edtUsername->SetText(L"puser");
  login.edtProxyPwd->SetText(L"ppwd");
  login.btnOkClick(login.btnOk);
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_TRUE(login.LoginOK());
  const auto received = proxy.LastRequest();
  // A proxy receives the absolute URL in the request line, not just the path.
  EXPECT_EQ(received.requestLine, "POST http://sms.standin.invalid:9080/smsservice/services/SmsWebService HTTP/1.1");
  EXPECT_EQ(received.Header("Proxy-Authorization"), "Basic cHVzZXI6cHB3ZA==");
  EXPECT_NE(received.body.find("Login"), std::string::npos);
  // On success all five proxy fields are written, the port as the text of the number typed.
  EXPECT_EQ(Key(u"Proxy", u"UseProxy"), u"1");
  EXPECT_EQ(Key(u"Proxy", u"ProxyIP"), u"127.0.0.1");
  EXPECT_EQ(Key(u"Proxy", u"ProxyPort"), base::text::FromWide(std::to_wstring(proxy.Port())));
  EXPECT_EQ(Key(u"Proxy", u"ProxyUser"), u"puser");
  EXPECT_EQ(Key(u"Proxy", u"ProxyPwd"), u"ppwd");
}

TEST_F(LoginTest, AFailedProxyShowsWhyAndUntickingItGoesDirectAgain) {
  TfrmLogin& login = Open(u"", L"demo", L"demo123");
  // A first success leaves "成功" as the wrapper's last message.
  login.btnOkClick(login.btnOk);
  ASSERT_TRUE(login.LoginOK());
  ASSERT_EQ(shared::gWebInterFace->GetLastMsg(), L"成功");

  // Through a proxy nobody answers: the warning gives the connection failure.
  login.chkProxy->SetChecked(true);
  login.edtProxyIP->SetText(L"127.0.0.1");
  // UnusedPort gives a port nothing listens on, so the connection itself fails.
  login.edtPort->SetText(std::to_wstring(testing_standin::UnusedPort()));
  // The first success left mrOk; resetting it lets the next check show that the failure leaves
  // mrNone.
  login.ModalResult = ui::mrNone;
  login.btnOkClick(login.btnOk);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].find(L"登陆服务器失败，错误原因为：“无法连接服务器："), 0u) << base::text::ToUtf8(base::text::FromWide(Warnings()[0]));
  EXPECT_EQ(Warnings()[0].find(L"成功"), std::wstring::npos);
  EXPECT_EQ(login.ModalResult, ui::mrNone);

  // Unticked: the next attempt reaches the service directly.
  login.chkProxy->SetChecked(false);
  login.btnOkClick(login.btnOk);
  // Still one warning: the direct attempt succeeds without another box.
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(login.ModalResult, ui::mrOk);
}

TEST_F(LoginTest, CancelAndTheCloseButtonLeaveNoLogin) {
  TfrmLogin& login = Open(u"", L"demo", L"demo123");
  // Cancel sets mrCancel and logs nobody in.
  login.btnCancelClick(login.btnCancel);
  EXPECT_FALSE(login.LoginOK());
  EXPECT_EQ(login.ModalResult, ui::mrCancel);
  // This Open destroys the first dialog, so login is not touched again; closing the second sends
  // no request.
  TfrmLogin& again = Open(u"", L"demo", L"demo123");
  again.Close();
  EXPECT_FALSE(again.LoginOK());
  EXPECT_EQ(LastRequestLine(), "");
}

// What the user types first lands where it belongs: after a remembered
// account the password box takes it; with both filled in the account is
// selected whole, so typing replaces it.
TEST_F(LoginTest, TypingRightAfterTheDialogOpensGoesWhereTheUserMeansIt) {
  struct Case {
    const wchar_t* account;
    const wchar_t* pwd;
    const wchar_t* typed;
    const wchar_t* expectedAccount;
    const wchar_t* expectedPwd;
  } cases[] = {
      {L"", L"", L"demo", L"demo", L""},
      {L"demo", L"", L"demo123", L"demo", L"demo123"},
      {L"demo", L"demo123", L"admin", L"admin", L"demo123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.account << "/" << c.pwd);
    TfrmLogin& login = Open(u"", c.account, c.pwd);
    // Real keystrokes need the dialog in the foreground, and pumping messages lets the initial
    // focus and selection settle before typing.
    SetForegroundWindow(login.Handle());
    testing_window::PumpFor(200);
    // Both empty: the account box takes the text; account only: the password box does; both
    // filled: the selected account is replaced.
    testing_window::RealType(c.typed);
    EXPECT_EQ(login.edtLoginID->Text(), c.expectedAccount);
    EXPECT_EQ(login.edtPwd->Text(), c.expectedPwd);
    // Hidden before the next pass opens a new dialog, so the keystrokes cannot reach this one.
    login.Hide();
  }
}

}  // namespace
}  // namespace mainwindow
