// The main window in-process against the stand-in service: start-up order
// and its failures, the status bar, the support contact, the notice panel,
// page hosting, the send page's two tabs, the action captions, and what is
// written back when the window goes.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "addressbook/address_manage.h"
#include "mainwindow/login.h"
#include "mainwindow/main_form.h"
#include "messaging/excel_sms.h"
#include "messaging/phrases/phrase_manage.h"
#include "messaging/phrases/phrase_picker.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "shared/browser/navigation_log.h"
#include "shared/browser/web_browser.h"
#include "shared/popup/popup_mgr.h"
#include "shared/webinterface/web_interface.h"
#include "support/window/message_pump.h"
#include "ui/seams/clock.h"
#include "ui/seams/popup_menu.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// Fixture that creates the main window through the application and frees it again when the test
// ends. The window lives in the global frmMainForm, so any test that loops must call Destroy
// before its next Create.
class MainFormTest : public ProgramFolderTest {
 protected:
  // Runs Destroy for tests that never called it. After an earlier Destroy the global is already
  // null, so this second delete does nothing.
  ~MainFormTest() override { Destroy(); }

  TfrmMainForm* Create() {
    frmMainForm = app_->CreateForm<TfrmMainForm>();
    return frmMainForm;
  }
  void Destroy() {
    delete frmMainForm;
    // Checks that the form's own destructor clears the global frmMainForm. This is what lets
    // Destroy be called again, here or in the fixture's destructor, without deleting the form
    // twice.
    EXPECT_EQ(frmMainForm, nullptr);
  }
  // The state a login leaves: online or not.
  void LoggedIn(bool online) {
    // Sets the login results in gParam directly instead of running the login dialog. Tests call
    // this after Create and before Show, because Show reads them: the account panel and the notice
    // address both use LoginID.
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = online;
  }
};

// RecPhone=1 turns on caller ID and ModemCom names a port that cannot be opened, so start-up
// reaches the port step and fails there.
TEST_F(MainFormTest, APortThatCannotOpenIsReportedAndTheWindowStillComesUp) {
  WriteConfig(
      u"notice=http://notice.test/board?user=\r\n"
      u"[Application]\r\nRecPhone=1\r\nModemCom=COM77\r\nModemComAT_VCID_AS_1=AT#CID=1\r\n"
      u"[Account]\r\nLoginID=demo\r\nAccountPwd=demo123\r\nSaveAccountPwd=1\r\n");
  // All of start-up runs inside Create, so the error box has already been recorded when Create
  // returns.
  TfrmMainForm* form = Create();
  ASSERT_NE(form, nullptr);

  // One error box, nothing else: in Chinese, with a caption, naming the port
  // that could not be opened and where the port is set.
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  // MB_ICONMASK keeps only the icon bits of the flags, so button and modality bits do not affect
  // the check.
  EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"错误");
  const std::wstring said = boxes_->Calls()[0].Text;
  // Each part is looked for on its own, so the wording between the parts may change without
  // breaking the test.
  for (const wchar_t* part : {L"无法打开", L"“COM77”", L"系统设置", L"调制解调器端口"})
    EXPECT_NE(said.find(part), std::wstring::npos) << base::text::Utf8FromWide(part) << " in "
                                                   << base::text::Utf8FromWide(said);
  // The text of the serial error from below must not reach the user untranslated.
  EXPECT_EQ(said.find(L"Error opening serial port"), std::wstring::npos) << base::text::Utf8FromWide(said);
  // What came before the port is up, in the order the log shows.
  EXPECT_NE(core::gLogMgr, nullptr);
  EXPECT_NE(shared::gWebInterFace, nullptr);
  EXPECT_NE(core::db::dmData, nullptr);
  EXPECT_TRUE(core::gParam.Loaded);
  EXPECT_NE(shared::gPopupBoxMgr, nullptr) << "calls can be announced once the port is reopened";
  EXPECT_EQ(core::gParam.ModemCom, u"COM77");
  EXPECT_TRUE(form->pnlRight->Visible()) << "the call panel shows when caller ID is on";
  // The config sets no SMSEashSendCount, so the logged value of 1000 is the one start-up applied
  // by default.
  EXPECT_NE(ReadLogs().find(u"[1] SMS:gParam.SMSEashSendCount=1000\r\n"), std::u16string::npos);
  // The log has no COMMset, so no command was written after the port failed to open.
  EXPECT_EQ(ReadLogs().find(u"COMMset"), std::u16string::npos) << "no command was sent to a closed port";

  // The window comes up and is usable.
  LoggedIn(false);
  form->Show();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(form->Caption(), std::wstring(L"短信测试"));
  // Show runs the send action, so the send page's global exists right after showing.
  ASSERT_NE(messaging::frmSendSMSAll, nullptr);

  // Its destruction writes the settings and the placement back.
  core::gParam.cgroupsequence = 17;
  Destroy();
  const std::u16string config = ReadConfig();
  // The placement keys are checked only up to the '=', because their values depend on the screen
  // the test runs on.
  for (const char16_t* line : {u"cgroupsequence=17\r\n", u"LoginID=demo\r\n", u"AccountPwd=demo123\r\n",
                               u"AutoRecSMS=0\r\n", u"windowstate=2\r\n", u"pnlRight_width=", u"wndwidth=",
                               u"wndheight=", u"left=", u"wndtop="})
    EXPECT_NE(config.find(line), std::u16string::npos) << base::text::ToUtf8(line);
  // Each global the window set up during start-up is null again after it is destroyed.
  EXPECT_EQ(core::gLogMgr, nullptr);
  EXPECT_EQ(shared::gWebInterFace, nullptr);
  EXPECT_EQ(shared::gPopupBoxMgr, nullptr);
  EXPECT_EQ(messaging::frmSendSMSAll, nullptr) << "the page's global goes with it";
  EXPECT_EQ(messaging::frmSendSMS, nullptr);
  EXPECT_EQ(messaging::frmExcelSMS, nullptr);
}

// With RecPhone=2 the port is never opened, so no box appears even though COM77 cannot be opened.
TEST_F(MainFormTest, WithoutCallerIdThereIsNoCallPanelAndNoError) {
  WriteConfig(u"[Application]\r\nRecPhone=2\r\nModemCom=COM77\r\n");
  TfrmMainForm* form = Create();
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_FALSE(form->pnlRight->Visible());
  // No login ran, so these are the values start-up fills in on its own.
  EXPECT_EQ(core::gParam.Online, true) << "the fixed login defaults";
  EXPECT_EQ(core::gParam.SmallSendLimit, 5000);
  EXPECT_EQ(core::gParam.LoginFlag, 1);
}

TEST_F(MainFormTest, TheClockShowsTheSeamsTimeInPanelZero) {
  TfrmMainForm* form = Create();
  // Panel 0 shows its design-time text until the first tick.
  EXPECT_EQ(form->staMain->Panel(0).Text, L"日期");
  EXPECT_EQ(form->Timer1->Interval(), 1000u);
  EXPECT_TRUE(form->Timer1->Enabled());
  // TClockOverride fixes the time the form reads. The 890 milliseconds do not appear in the panel
  // text.
  ui::TClockOverride clock({2026, 3, 4, 5, 6, 7, 890});
  // Calls the handler directly instead of waiting for the 1000 ms timer.
  form->Timer1Timer(form->Timer1);
  EXPECT_EQ(form->staMain->Panel(0).Text, L"2026-03-04 05:06:07");
  // The 9 seconds come out as "09", so each field is padded to two digits.
  clock.Set({2026, 12, 31, 23, 59, 9, 0});
  form->Timer1Timer(form->Timer1);
  EXPECT_EQ(form->staMain->Panel(0).Text, L"2026-12-31 23:59:09");
}

TEST_F(MainFormTest, StatusBarPanelsAndNoticeAfterShowing) {
  WriteConfig(u"notice=http://notice.test/board?user=\r\n");
  TfrmMainForm* form = Create();
  // The four panel widths from left to right. Panel 3 is the service status panel the reconnect
  // tests read.
  const int widths[] = {200, 200, 400, 50};
  ASSERT_EQ(form->staMain->PanelCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->staMain->Panel(i).Width, widths[i]);
  // Panel 2 still holds its placeholder before Show replaces it.
  EXPECT_EQ(form->staMain->Panel(2).Text, L"CopyRight");

  LoggedIn(false);
  // Records every address a browser is sent to while it lives, so it must exist before Show.
  shared::TNavigationLog navigations;
  form->Show();
  EXPECT_EQ(form->staMain->Panel(1).Text, L"注册账号:demo");
  EXPECT_EQ(form->staMain->Panel(2).Text, L"版权所有 测试");
  ASSERT_EQ(navigations.Addresses().size(), 1u);
  // The notice address from the config ends in "user=", and Show appends LoginID to it: "…user=" +
  // "demo".
  EXPECT_EQ(navigations.Addresses()[0], L"http://notice.test/board?user=demo");
  EXPECT_TRUE(form->pnlGonggao->Visible());
  EXPECT_EQ(form->lblGonggao->Caption(), L"公告栏");
  // With Online false the support contact is never requested, so the panel keeps an empty caption.
  EXPECT_EQ(form->pnlSupport->Caption(), L"") << "offline: no support contact is asked for";
  EXPECT_EQ(LastRequestLine(), "") << "offline: nothing reached the service";
}

// With no notice key in the config the browser is never sent anywhere, not even to an empty
// address.
TEST_F(MainFormTest, WithoutANoticeAddressThePanelIsNotNavigated) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  shared::TNavigationLog navigations;
  form->Show();
  EXPECT_TRUE(navigations.Addresses().empty());
}

// The reply is split at its first '|' only. The name is what comes before it, and the phone is
// everything after it, later bars included. A reply with no bar gives an empty phone, and an empty
// reply gives an empty caption.
TEST_F(MainFormTest, TheSupportContactIsSplitAtTheFirstBar) {
  struct Case {
    const char* reply;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"客服中心|010-12345678", L"服务商名称：客服中心   服务商联系电话：010-12345678"},
      {"甲|乙|丙", L"服务商名称：甲   服务商联系电话：乙|丙"},
      {"只有名称", L"服务商名称：只有名称   服务商联系电话："},
      {"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // The reply is set before Create because each case builds a window of its own.
    Canned("GetSupportContact", c.reply);
    TfrmMainForm* form = Create();
    // Online true makes Show request the contact from the service.
    LoggedIn(true);
    form->Show();
    EXPECT_EQ(form->pnlSupport->Caption(), c.shown);
    EXPECT_NE(LastRequestLine(), "") << "online: the contact was asked for";
    // Frees this case's window so the next Create starts from nothing.
    Destroy();
  }
}

TEST_F(MainFormTest, HostingAPageTwiceMakesOneInstanceInTheClientPanel) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  form->Show();
  messaging::TfrmSendSMSAll* first = messaging::frmSendSMSAll;
  ASSERT_NE(first, nullptr) << "showing runs the send action";
  // The Excel page and the compose page are both hosted on the send page, so neither action adds a
  // second send page.
  form->actExcelSMS->Execute();
  form->actSendSMS->Execute();
  EXPECT_EQ(messaging::frmSendSMSAll, first);
  EXPECT_EQ(first->Parent(), form->pnlMain);
  EXPECT_EQ(first->Align(), ui::TAlign::alClient);
  EXPECT_EQ(first->BorderStyle(), ui::TFormBorderStyle::bsNone);
  EXPECT_EQ(first->Owner(), form);
  // Counts the send pages among pnlMain's children to prove that showing the page again reused the
  // one instance.
  int sendPages = 0;
  for (int i = 0; i < form->pnlMain->ControlCount(); ++i)
    if (dynamic_cast<messaging::TfrmSendSMSAll*>(form->pnlMain->Controls(i))) ++sendPages;
  EXPECT_EQ(sendPages, 1);
  // The page shown last is in front, the notice panel over it.
  EXPECT_EQ(form->pnlMain->Controls(form->pnlMain->ControlCount() - 1), first);
  EXPECT_TRUE(form->pnlGonggao->Visible());
}

TEST_F(MainFormTest, TheAddressActionHostsTheAddressPageWhichHandsGroupsToTheComposePage) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  form->Show();
  // Group 5 gets two customers, one with a valid number and one with 'bad'. A third customer is in
  // group 6. The group ids are stored in the form '(5)'.
  core::db::dmData->conData->ExecuteScript(
      u"insert into customergroup values (5, '客户');"
      u"insert into customer (customergroupid, name, mobile) values ('(5)', '甲', '13800000001'),"
      u"('(5)', '乙', 'bad'), ('(6)', '丙', '13800000002');");
  ASSERT_TRUE(form->actAddress->Enabled());
  form->actAddress->Execute();
  addressbook::TfrmAddressManage* page = addressbook::frmAddressManage;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Parent(), form->pnlMain);
  // When the page is hosted in the window its modal panel is hidden and its button panel shown.
  EXPECT_FALSE(page->pnlShowModal->Visible());
  EXPECT_TRUE(page->pnlButton1->Visible());
  form->actAddress->Execute();
  EXPECT_EQ(addressbook::frmAddressManage, page);
  // The group 客户 is selected after loading; its valid numbers go over.
  ASSERT_EQ(page->SelectedGroupId(), 5);
  // Hands the selected group to the compose page. Of group 5 only 13800000001 gets through: 'bad'
  // is dropped and the group 6 customer is never looked at.
  page->N4Click(nullptr);
  ASSERT_NE(messaging::frmSendSMS, nullptr);
  EXPECT_EQ(messaging::frmSendSMS->MobileList(), std::vector<std::wstring>{L"13800000001"});
  // The handover brings the compose tab, index 0, to the front.
  EXPECT_EQ(messaging::frmSendSMSAll->pgSMSType->ActivePageIndex(), 0);
  Destroy();
  // Destroying the main window also clears the address page's global.
  EXPECT_EQ(addressbook::frmAddressManage, nullptr);
}

TEST_F(MainFormTest, ThePhraseActionHostsThePhrasePageAndTheComposePagePicksAPhrase) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  form->Show();
  // Phrase type 3 with two phrases, in the order record numbers 1 and 2.
  core::db::dmData->conData->ExecuteScript(
      u"insert into phrasetype values (3, '会议');"
      u"insert into phrase values (3, '明天上午九点开会'); insert into phrase values (3, '会议改期');");
  ASSERT_TRUE(form->actPhrase->Enabled());
  form->actPhrase->Execute();
  messaging::TfrmPhraseManage* page = messaging::frmPhraseManage;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Parent(), form->pnlMain);
  EXPECT_FALSE(page->pnlShowModal->Visible());
  EXPECT_TRUE(page->pnlButton1->Visible());
  EXPECT_TRUE(page->pnlButton2->Visible());
  EXPECT_TRUE(form->pnlGonggao->Visible());
  form->actPhrase->Execute();
  EXPECT_EQ(messaging::frmPhraseManage, page);

  // 选择短语 on the compose page: the picker's chosen phrase becomes the message.
  messaging::TfrmSendSMS* compose = messaging::frmSendSMS;
  ASSERT_NE(compose, nullptr);
  EXPECT_TRUE(compose->btnSelectPhrase->Enabled());
  // The picker is a separate instance from the hosted page, so choosing a phrase leaves the page
  // as it is.
  messaging::TfrmPhraseManage& picker = messaging::PhrasePicker();
  EXPECT_NE(&picker, page);
  compose->memContent->SetText(L"原来的内容");
  // Replaces the modal loop with an immediate cancel, and the message text must stay untouched.
  picker.RunModal = [](ui::TCustomForm&) { return ui::mrCancel; };
  compose->btnSelectPhraseClick(nullptr);
  EXPECT_EQ(compose->memContent->Text(), L"原来的内容");
  // Moves to record 2, the second phrase, and clicks select. It returns the ModalResult that the
  // click set, which the compose page then reads.
  picker.RunModal = [&picker](ui::TCustomForm&) {
    picker.qryPhrase->SetRecNo(2);
    picker.btnSelect->Click();
    return picker.ModalResult;
  };
  compose->btnSelectPhraseClick(nullptr);
  EXPECT_EQ(compose->memContent->Text(), L"会议改期");
  Destroy();
  EXPECT_EQ(messaging::frmPhraseManage, nullptr);
}

TEST_F(MainFormTest, TheAddressGridsSendEntryHandsTheSelectedValidRowsToTheComposePage) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  form->Show();
  core::db::dmData->conData->ExecuteScript(
      u"insert into customergroup values (5, '客户');"
      u"insert into customer (customergroupid, name, mobile) values ('(5)', '甲', '13800000001'),"
      u"('(5)', '乙', 'bad'), ('(5)', '丁', '13800000003'), ('(5)', '戊', '13800000004');");
  // Starts on tab 1 so that ending up on tab 0 shows the handover switched tabs.
  messaging::frmSendSMSAll->pgSMSType->SetActivePageIndex(1);
  form->actAddress->Execute();
  addressbook::TfrmAddressManage* page = addressbook::frmAddressManage;
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->SelectedGroupId(), 5);
  // Three rows of four, one of them with a number no send takes.
  for (const char16_t* mobile : {u"bad", u"13800000003", u"13800000004"}) {
    ASSERT_TRUE(page->qryAddress->Locate(u"mobile", {std::u16string(mobile)}));
    page->grdAddress->SelectedRows().SetCurrentRowSelected(true);
  }
  // The grid's pop-up menu, "发短信".
  ui::TPopupScript menus({page->N5->Command()});
  page->grdAddress->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page->grdAddress->Handle()), MAKELPARAM(-1, -1));
  ASSERT_EQ(menus.Calls().size(), 1u);
  ASSERT_EQ(menus.Calls()[0].Chosen, page->N5->Command());
  ASSERT_NE(messaging::frmSendSMS, nullptr);
  EXPECT_EQ(messaging::frmSendSMS->MobileList(), (std::vector<std::wstring>{L"13800000003", L"13800000004"}));
  EXPECT_EQ(messaging::frmSendSMSAll->pgSMSType->ActivePageIndex(), 0);
  EXPECT_EQ(form->pnlMain->Controls(form->pnlMain->ControlCount() - 1), messaging::frmSendSMSAll)
      << "the compose page is in front";
}

TEST_F(MainFormTest, TheSendPageDocksItsTwoFormsOnceOnItsTabs) {
  TfrmMainForm* form = Create();
  LoggedIn(false);
  form->Show();
  messaging::TfrmSendSMSAll* page = messaging::frmSendSMSAll;
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->pgSMSType->PageCount(), 2);
  EXPECT_EQ(page->pgSMSType->TabPosition(), ui::TTabPosition::tpBottom);
  EXPECT_EQ(page->pgSMSType->ActivePageIndex(), 0);
  EXPECT_EQ(page->pgSMSType->Pages(0)->Caption(), L"发普通短信");
  EXPECT_EQ(page->pgSMSType->Pages(1)->Caption(), L"发Excel短信");

  // Each hosted form paired with the panel it must fill.
  const struct {
    ui::TForm* hosted;
    ui::TPanel* host;
  } docks[] = {{messaging::frmSendSMS, page->pnlSendSMS}, {messaging::frmExcelSMS, page->pnlSendExcel}};
  for (const auto& d : docks) {
    ASSERT_NE(d.hosted, nullptr);
    EXPECT_EQ(d.hosted->Parent(), d.host);
    EXPECT_EQ(d.hosted->Align(), ui::TAlign::alClient);
    EXPECT_EQ(d.hosted->BorderStyle(), ui::TFormBorderStyle::bsNone);
    EXPECT_TRUE(d.hosted->Visible());
    // Exactly one child per panel, so each form was docked only once.
    EXPECT_EQ(d.host->ControlCount(), 1);
    EXPECT_EQ(d.host->BevelOuter(), ui::TBevelCut::bvNone);
  }

  // The compose road: the first tab comes back to the front, same page.
  page->pgSMSType->SetActivePageIndex(1);
  messaging::TfrmSendSMS* compose = messaging::frmSendSMS;
  EXPECT_EQ(ShowComposePage(), compose);
  EXPECT_EQ(page->pgSMSType->ActivePageIndex(), 0);
  EXPECT_EQ(messaging::frmSendSMSAll, page);
}

TEST_F(MainFormTest, ControlsWithTheirOwnCaptionKeepItAndHiddenOnesStayHidden) {
  TfrmMainForm* form = Create();
  struct Look {
    const char* name;
    std::wstring caption;
    bool visible;
  };
  // Reads the controls anew on each call, so the same expectations can be checked both before and
  // after the actions change.
  auto looks = [form] {
    return std::vector<Look>{
        {"btnNewSMS", form->btnNewSMS->Caption(), form->btnNewSMS->Visible()},
        {"btnHistory", form->btnHistory->Caption(), form->btnHistory->Visible()},
        {"btnAddress", form->btnAddress->Caption(), form->btnAddress->Visible()},
        {"btnAccount", form->btnAccount->Caption(), form->btnAccount->Visible()},
        {"btnChargeUp", form->btnChargeUp->Caption(), form->btnChargeUp->Visible()},
        {"N10", form->N10->Caption(), form->N10->Visible()},
        {"N11", form->N11->Caption(), form->N11->Visible()},
        {"N13", form->N13->Caption(), form->N13->Visible()},
        {"N2", form->N2->Caption(), form->N2->Visible()},
        {"N3", form->N3->Caption(), form->N3->Visible()},
        {"mnuSubAccount", form->mnuSubAccount->Caption(), form->mnuSubAccount->Visible()},
        {"mnuChargeUp", form->mnuChargeUp->Caption(), form->mnuChargeUp->Visible()},
        {"N21", form->N21->Caption(), form->N21->Visible()},
    };
  };
  // Listed in the same order as looks(), because check compares the two by index. btnAccount,
  // mnuSubAccount and mnuChargeUp are hidden from the start.
  const std::vector<Look> expected{
      {"btnNewSMS", L"发送短信", true},   {"btnHistory", L"短信管理", true}, {"btnAddress", L"通讯录", true},
      {"btnAccount", L"帐户管理", false}, {"btnChargeUp", L"余额查询", true}, {"N10", L"发短信", true},
      {"N11", L"短信管理", true},         {"N13", L"通讯录管理", true},      {"N2", L"口令修改", true},
      {"N3", L"退出", true},              {"mnuSubAccount", L"帐户管理", false}, {"mnuChargeUp", L"帐户充值", false},
      {"N21", L"余额查询", true},
  };
  auto check = [&](const char* when) {
    const std::vector<Look> now = looks();
    ASSERT_EQ(now.size(), expected.size());
    for (size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(std::string(when) + " " + now[i].name);
      EXPECT_EQ(now[i].caption, expected[i].caption);
      EXPECT_EQ(now[i].visible, expected[i].visible);
    }
  };
  check("at creation");
  // Wiring an action later changes its state: captions and hiding stay.
  for (ui::TAction* a : {form->actHistory, form->actAddress, form->actAccountManage, form->actPassword,
                         form->actChargeUp, form->actSendSMS}) {
    a->SetEnabled(true);
    a->SetVisible(true);
  }
  check("after the actions changed");
  EXPECT_TRUE(form->btnHistory->Enabled()) << "the enabled state still follows the action";
  EXPECT_TRUE(form->N2->Enabled());
  // btnHistory and N11 share actHistory, so disabling the action disables both.
  form->actHistory->SetEnabled(false);
  EXPECT_FALSE(form->btnHistory->Enabled());
  EXPECT_FALSE(form->N11->Enabled());
}

TEST_F(MainFormTest, MenuCaptionsAndSkinItems) {
  // The stored skin choice checks its item (2 is 复古灰); no skin file is
  // beside the test program, so it runs unskinned.
  WriteConfig(u"[SKINFACE]\r\niFaceIndex=2\r\n");
  TfrmMainForm* form = Create();
  const struct {
    ui::TMenuItem* item;
    const wchar_t* caption;
  } items[] = {{form->mnuSystem, L"系统"},    {form->mnuReConnect, L"连接服务器"}, {form->N16, L"系统设置"},
               {form->N26, L"数据库备份"},   {form->N27, L"数据库恢复"},       {form->mnuSkin, L"皮肤"},
               {form->N5, L"香蕉黄"},        {form->N6, L"海洋蓝"},            {form->N7, L"复古灰"},
               {form->N8, L"太空蓝"},        {form->mnuSMS, L"短信"},          {form->N14, L"接收短信"},
               {form->N22, L"短信签名"},     {form->N31, L"号码归属设置"},     {form->mnuAddressBook, L"通讯录"},
               {form->mnuAccount, L"帐户"},  {form->N20, L"数据库"},           {form->N23, L"备份"},
               {form->N24, L"恢复"},         {form->N25, L"压缩/修复"},        {form->mnuAbout, L"关于"},
               {form->N18, L"在线升级"},     {form->N19, L"关于..."}};
  for (const auto& i : items) EXPECT_EQ(i.item->Caption(), i.caption);
  EXPECT_FALSE(form->N20->Visible());
  // The four skin items carry Tags 0 to 3 and form one radio group, in which only the item with
  // Tag 2 is checked.
  const ui::TMenuItem* faces[] = {form->N5, form->N6, form->N7, form->N8};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(faces[i]->Tag, i);
    EXPECT_TRUE(faces[i]->RadioItem());
    EXPECT_EQ(faces[i]->GroupIndex, faces[0]->GroupIndex);
    EXPECT_EQ(faces[i]->Checked(), i == 2);
  }
}

}  // namespace
}  // namespace mainwindow

namespace mainwindow {
namespace {

// Answers the reconnect's modal login dialog from inside its message loop.
class LoginAnswer {
 public:
  // `fill` gets the dialog once it is up; it types and clicks.
  explicit LoginAnswer(std::function<void(TfrmLogin&)> fill) {
    // The Win32 timer callback carries no pointer of ours, so the object is reached through the
    // static current_. Only one LoginAnswer may exist at a time.
    current_ = this;
    fill_ = std::move(fill);
    // A thread timer with no window. It fires every 30 ms inside any message loop on this thread,
    // including the login dialog's modal loop, so fill runs while mnuReConnectClick is still
    // blocked.
    timer_ = SetTimer(nullptr, 0, 30, &LoginAnswer::Tick);
  }
  ~LoginAnswer() {
    // The timer is killed before current_ is cleared, so no tick can find a half-destroyed object.
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Answered() const { return answered_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    LoginAnswer* self = current_;
    // After the first answer every later tick returns at once.
    if (!self || self->answered_) return;
    // Looks for the dialog by its window class and waits until it is visible before touching its
    // controls.
    HWND window = FindWindowW(L"TfrmLogin", nullptr);
    auto* login = dynamic_cast<TfrmLogin*>(ui::FindControl(window));
    if (!login || !IsWindowVisible(window)) return;
    // Set before fill runs, so a tick that fires inside fill's clicks cannot answer a second time.
    self->answered_ = true;
    self->fill_(*login);
  }
  static inline LoginAnswer* current_ = nullptr;
  std::function<void(TfrmLogin&)> fill_;
  UINT_PTR timer_ = 0;
  bool answered_ = false;
};

class ReconnectTest : public MainFormTest {
 protected:
  ReconnectTest() = default;
  // OffLineLogin=1 with a saved LoginID starts the window offline, with the notice address ready
  // to take the account name.
  TfrmMainForm* StartOffline() {
    WriteConfig(u"notice=http://notice.test/board?user=\r\n[Account]\r\nOffLineLogin=1\r\nLoginID=demo\r\n");
    TfrmMainForm* form = Create();
    LoggedIn(false);
    form->Show();
    return form;
  }
  // Fills both fields and clicks OK, which attempts the online login.
  static void Type(TfrmLogin& login, const wchar_t* user, const wchar_t* pwd) {
    login.edtLoginID->SetText(user);
    login.edtPwd->SetText(pwd);
    login.btnOk->Click();
  }
};

TEST_F(ReconnectTest, AfterAnOfflineStartReconnectingGoesOnline) {
  TfrmMainForm* form = StartOffline();
  // Starts true, so the later expectation of false passes only if fill actually ran and saw an
  // empty password.
  bool offeredPassword = true;
  LoginAnswer answer([&](TfrmLogin& login) {
    offeredPassword = !login.edtPwd->Text().empty();
    EXPECT_EQ(login.edtLoginID->Text(), L"demo");
    Type(login, L"demo", L"demo123");
  });
  // Returns only once the dialog is closed. The LoginAnswer timer answers it from inside its modal
  // loop.
  form->mnuReConnectClick(form->mnuReConnect);
  EXPECT_TRUE(answer.Answered());
  EXPECT_FALSE(offeredPassword) << "the reconnect dialog starts with an empty password";
  EXPECT_TRUE(core::gParam.Online);
  EXPECT_EQ(form->staMain->Panel(3).Text, L"服务状态：在线");
  EXPECT_NE(StandinBody().find("Login"), std::string::npos);
  EXPECT_EQ(FindWindowW(L"TfrmLogin", nullptr), nullptr) << "the dialog is freed after use";
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(ReconnectTest, ACancelledReconnectKeepsThePreviousState) {
  // Run from both states: the failed attempt followed by cancel must leave Online and panel 3 as
  // they were before.
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online);
    TfrmMainForm* form = StartOffline();
    // Overrides the offline start so the online case begins online.
    core::gParam.Online = online;
    LoginAnswer answer([](TfrmLogin& login) {
      // A failed online attempt first, then cancel.
      login.edtPwd->SetText(L"wrong");
      login.btnOk->Click();
      login.btnCancel->Click();
    });
    form->mnuReConnectClick(form->mnuReConnect);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(core::gParam.Online, online);
    EXPECT_EQ(form->staMain->Panel(3).Text, online ? L"服务状态：在线" : L"服务状态：离线");
    Destroy();
  }
}

TEST_F(ReconnectTest, UnderAnotherAccountTheAccountPanelAndTheNoticeFollow) {
  // Has the service accept the account other/pw2 with the given query, so the login that follows
  // succeeds under that account.
  standin_.Control("account?user=other&pwd=pw2&balance=5");
  TfrmMainForm* form = StartOffline();
  shared::TNavigationLog navigations;
  LoginAnswer answer([](TfrmLogin& login) { Type(login, L"other", L"pw2"); });
  form->mnuReConnectClick(form->mnuReConnect);
  // The new account reaches gParam, the account panel and a fresh navigation of the notice
  // address.
  EXPECT_EQ(core::gParam.LoginID, u"other");
  EXPECT_EQ(form->staMain->Panel(1).Text, L"注册账号:other");
  ASSERT_EQ(navigations.Addresses().size(), 1u);
  EXPECT_EQ(navigations.Addresses()[0], L"http://notice.test/board?user=other");
}

}  // namespace
}  // namespace mainwindow
