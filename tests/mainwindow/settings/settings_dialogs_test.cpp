// 系统设置 and 号码归属设置 from the main window's menu, each dialog driven in
// its own modal loop: what it shows, what closing it stores and applies.
#include "settings_fixture.h"

#include "core/db/data_module.h"
#include "core/db/query.h"
#include "mainwindow/settings/number_domain.h"
#include "mainwindow/settings/system_config.h"
#include "serialport/comm.h"
#include "shared/webinterface/web_interface.h"
#include "support/standin/standin_process.h"
#include "support/window/real_keys.h"

namespace mainwindow {
namespace {

using settings_test::Click;
using settings_test::ModalStep;
using settings_test::SettingsFixture;

// Caller ID on (RecPhone=1) with modem port COM77, a proxy with host, port, user and password, and
// both booking texts; tests starting from it emplace boxes_ anew to drop the start-up port error.
constexpr char16_t kCallerIdOn[] =
    u"[Application]\r\nRecPhone=1\r\nModemCom=COM77\r\n"
    u"[Proxy]\r\nUseProxy=1\r\nProxyIP=10.0.0.8\r\nProxyPort=3128\r\nProxyUser=pu\r\nProxyPwd=pp\r\n"
    u"[SMS]\r\nSuccRecMessage=预订成功，欢迎光临\r\nFailRecMessage=抱歉未接来电\r\n";

// Tests of 系统设置 opened through N16: what it shows for a config, and what closing it writes to the
// file, to gParam, to the receive timer and to the modem port.
class SystemConfigTest : public SettingsFixture {
 protected:
  // Opens 系统设置 and runs step inside it; false when the dialog never came up.
  bool Settings(const std::function<void(TfrmSystemConfig&)>& step) {
    // The ModalStep's destructor clears the shared state, so Ran is read inside the return
    // expression, before the step object goes.
    ModalStep modal([] { return frmSystemConfig; },
                    [&](ui::TCustomForm& f) { step(static_cast<TfrmSystemConfig&>(f)); });
    frmMainForm->N16->Click();
    return ModalStep::Ran();
  }
  // Reads roomtype straight from the database in rowid order, so a test compares the full stored
  // list in insertion order rather than what the grid shows.
  static std::vector<std::u16string> StoredRoomTypes() {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(core::db::dmData->conData);
    q.SetSQL(u"select typename from roomtype order by rowid");
    q.Open();
    std::vector<std::u16string> names;
    for (; !q.Eof(); q.Next()) names.push_back(q.Fields(0).AsString());
    return names;
  }
  // Collects captions of tabs with TabVisible set, in page order; a hidden sheet is left out even
  // though PageCount counts it.
  static std::vector<std::wstring> Tabs(TfrmSystemConfig& d) {
    std::vector<std::wstring> tabs;
    for (int i = 0; i < d.PageControl1->PageCount(); ++i)
      if (d.PageControl1->Pages(i)->TabVisible()) tabs.push_back(d.PageControl1->Pages(i)->Caption());
    return tabs;
  }
};

TEST_F(SystemConfigTest, WithCallerIdOnTheDialogShowsThreeTabsAndTheStoredSettings) {
  TfrmMainForm* form = Create(kCallerIdOn);
  boxes_.emplace();  // the port COM77 could not be opened at start-up
  ASSERT_TRUE(form->N16->Enabled());
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    EXPECT_EQ(d.Caption(), L"系统设置");
    EXPECT_EQ(Tabs(d), (std::vector<std::wstring>{L"基本设置", L"房型设置", L"订房短信设置"}));
    EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
    std::vector<std::wstring> items;
    for (int i = 0; i < d.cbbAutoRec->Count(); ++i) items.push_back(d.cbbAutoRec->Item(i));
    // The interval choices in seconds, in this order; csDropDownList means only these values can
    // be chosen.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"10", L"15", L"30", L"60", L"120", L"300", L"600", L"900"}));
    EXPECT_EQ(d.cbbAutoRec->Style(), ui::TComboBoxStyle::csDropDownList);
    ASSERT_GE(d.cbbAutoRec->ItemIndex(), 0);
    EXPECT_EQ(d.cbbAutoRec->Item(d.cbbAutoRec->ItemIndex()), L"60") << "nothing chosen yet: 60 seconds";
    EXPECT_FALSE(d.chkAutoRec->Checked());
    // From UseProxy=1 the box is ticked and the group enabled with the stored host, port, user and
    // password.
    EXPECT_TRUE(d.chkProxy->Checked());
    EXPECT_TRUE(d.grpProxy->Enabled());
    EXPECT_EQ(d.edtProxyIP->Text(), L"10.0.0.8");
    EXPECT_EQ(d.edtPort->Text(), L"3128");
    EXPECT_EQ(d.edtUsername->Text(), L"pu");
    EXPECT_EQ(d.edtProxyPwd->Text(), L"pp");
    EXPECT_TRUE(d.lblModem->Visible());
    EXPECT_TRUE(d.edtCom->Visible());
    EXPECT_EQ(d.lblModem->Caption(), L"调制解调器端口：");
    EXPECT_EQ(d.edtCom->Text(), L"COM77");
    EXPECT_EQ(d.memSucc->Text(), L"预订成功，欢迎光临");
    EXPECT_EQ(d.memFail->Text(), L"抱歉未接来电");
    const struct {
      ui::TControl* control;
      const wchar_t* text;
    } captions[] = {{d.chkAutoRec, L"自动接收短信"}, {d.lblEvery, L"每"},         {d.lblSeconds, L"秒接收一次"},
                    {d.chkProxy, L"使用代理"},       {d.grpProxy, L"代理服务器设置"}, {d.lblProxyIP, L"IP地址："},
                    {d.lblPort, L"端口："},          {d.lblUsername, L"用户名："}, {d.lblProxyPwd, L"密码："},
                    {d.lblSucc, L"订房成功短信："}, {d.lblFail, L"未订房短信："}, {d.btnClose, L"关闭"}};
    for (const auto& c : captions) EXPECT_EQ(c.control->Caption(), c.text);
    // Clicking 使用代理 switches the proxy group.
    Click(*d.chkProxy);
    // Each BM_CLICK toggles the box and the group follows at once, before any close; the second
    // click restores both.
    EXPECT_FALSE(d.chkProxy->Checked());
    EXPECT_FALSE(d.grpProxy->Enabled());
    Click(*d.chkProxy);
    EXPECT_TRUE(d.grpProxy->Enabled());
    Click(*d.btnClose);
  }));
  EXPECT_TRUE(boxes_->Calls().empty());
}

// RecPhone=0 hides 房型设置, 订房短信设置 and the modem row; AutoRecSMS=1 ticks 自动接收短信 and, with no [Proxy]
// section, the proxy box is clear and its group disabled.
TEST_F(SystemConfigTest, WithCallerIdOffOnlyTheFirstTabShowsWithoutTheModemRow) {
  TfrmMainForm* form = Create(u"[Application]\r\nRecPhone=0\r\nAutoRecSMS=1\r\n");
  (void)form;
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    EXPECT_EQ(Tabs(d), std::vector<std::wstring>{L"基本设置"});
    EXPECT_FALSE(d.TabSheet2->Visible());
    EXPECT_FALSE(d.TabSheet3->Visible());
    EXPECT_TRUE(d.TabSheet1->Visible());
    EXPECT_FALSE(d.lblModem->Visible());
    EXPECT_FALSE(d.edtCom->Visible());
    EXPECT_TRUE(d.chkAutoRec->Visible());
    EXPECT_TRUE(d.chkAutoRec->Checked());
    EXPECT_FALSE(d.chkProxy->Checked());
    EXPECT_FALSE(d.grpProxy->Enabled());
    EXPECT_FALSE(d.ADOTable1->Active()) << "the room types are opened only with caller ID on";
    Click(*d.btnClose);
  }));
}

// Receiving starts off, so the first show ticks it with 900 chosen; the second show finds both
// kept and unticks it.
TEST_F(SystemConfigTest, TheChosenIntervalArmsTheReceiveTimerAndSwitchingOffStopsIt) {
  TfrmMainForm* form = Create(u"[Application]\r\nAutoRecSMS=0\r\n");
  EXPECT_FALSE(form->timRec->Enabled());
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    // The index is found by text with IndexOf, so the test does not depend on where 900 sits in
    // the list.
    d.cbbAutoRec->SetItemIndex(d.cbbAutoRec->IndexOf(L"900"));
    Click(*d.chkAutoRec);
    Click(*d.btnClose);
  }));
  EXPECT_EQ(core::gParam.AutoRecSMS, 1);
  EXPECT_EQ(core::gParam.AutoRecInterval, 900);
  EXPECT_TRUE(form->timRec->Enabled());
  // The interval is in seconds and the timer in milliseconds: 900 × 1000 = 900000.
  EXPECT_EQ(form->timRec->Interval(), 900000u);

  // Shown again, the dialog has 900 chosen; switching receiving off stops the timer.
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    EXPECT_EQ(d.cbbAutoRec->Item(d.cbbAutoRec->ItemIndex()), L"900");
    EXPECT_TRUE(d.chkAutoRec->Checked());
    Click(*d.chkAutoRec);
    Click(*d.btnClose);
  }));
  EXPECT_EQ(core::gParam.AutoRecSMS, 0);
  EXPECT_FALSE(form->timRec->Enabled());
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(SystemConfigTest, ClosingWithoutChoosingAnIntervalNeverMeetsARefusal) {
  // Receiving was switched on in the file; no interval lives anywhere yet.
  TfrmMainForm* form = Create(u"[Application]\r\nAutoRecSMS=1\r\n");
  // Cleared after Create, so neither the file nor gParam holds an interval when the dialog opens.
  core::gParam.AutoRecInterval = 0;
  int shown = 0;
  ASSERT_TRUE(Settings([&](TfrmSystemConfig& d) {
    ++shown;
    EXPECT_TRUE(d.chkAutoRec->Checked());
    d.Close();  // the title bar's close, as a user would
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(frmSystemConfig->Visible()) << "the dialog closed at the first attempt";
  EXPECT_TRUE(boxes_->Calls().empty());
  // Closing without a choice stores 60, the preselected item; the timer gets 60 × 1000 = 60000 ms
  // and runs since receiving is on.
  EXPECT_EQ(core::gParam.AutoRecInterval, 60);
  EXPECT_EQ(form->timRec->Interval(), 60000u);
  EXPECT_TRUE(form->timRec->Enabled());
}

// First the proxy points at an unused local port, so the service call fails; then unticking it
// sends calls straight to the service while the stored host, user and password stay.
TEST_F(SystemConfigTest, UntickingTheProxyWritesUseProxyZeroKeepsTheStoredHostAndCallsGoDirect) {
  Create(kCallerIdOn);
  boxes_.emplace();
  // First a proxy that answers nothing: the service cannot be reached through it.
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    // Spaces around the host are trimmed: the file gets 127.0.0.1.
    d.edtProxyIP->SetText(L" 127.0.0.1 ");
    d.edtPort->SetText(std::to_wstring(testing_standin::UnusedPort()));
    d.edtUsername->SetText(L"pu");
    d.edtProxyPwd->SetText(L"pp");
    Click(*d.btnClose);
  }));
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(Key(u"Proxy", u"UseProxy"), u"1");
  EXPECT_EQ(Key(u"Proxy", u"ProxyIP"), u"127.0.0.1");
  EXPECT_EQ(core::gParam.UseProxy, 1);
  // Online is needed for the call to be made; -1 with Failed shows the call got nothing back
  // through the proxy.
  core::gParam.Online = true;
  EXPECT_EQ(shared::gWebInterFace->AccountBalance(L"demo", L"demo123"), -1);
  EXPECT_EQ(shared::gWebInterFace->LastOutcome(), shared::TCallOutcome::Failed);

  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    Click(*d.chkProxy);
    // Typed after unticking, this host is not stored: with UseProxy 0 the stored proxy fields are
    // left as they were.
    d.edtProxyIP->SetText(L"typed.after.unticking");
    Click(*d.btnClose);
  }));
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(Key(u"Proxy", u"UseProxy"), u"0");
  EXPECT_EQ(Key(u"Proxy", u"ProxyIP"), u"127.0.0.1") << "the stored host stays";
  EXPECT_EQ(Key(u"Proxy", u"ProxyUser"), u"pu");
  EXPECT_EQ(Key(u"Proxy", u"ProxyPwd"), u"pp");
  EXPECT_EQ(core::gParam.UseProxy, 0);
  EXPECT_EQ(shared::gWebInterFace->AccountBalance(L"demo", L"demo123"), 0) << "straight to the service again";
}

// Each bad port (0, 65536, 80a, empty) gives the proxy warning and the dialog still closes; the
// file stays byte for byte and ModemCom and the port keep COM77, yet interval 120 and the running
// timer are applied.
TEST_F(SystemConfigTest, AProxyPortOutsideOneTo65535GetsTheProxyWarningAndTheRestIsNotStored) {
  for (const wchar_t* port : {L"0", L"65536", L"80a", L""}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(port)));
    TfrmMainForm* form = Create(kCallerIdOn);
    boxes_.emplace();
    const std::u16string before = ReadConfig();
    ASSERT_TRUE(Settings([&](TfrmSystemConfig& d) {
      d.edtPort->SetText(port);
      // The port, a booking text and the interval change too, so the test sees which of them a bad
      // proxy port holds back.
      d.edtCom->SetText(L"COM5");
      d.memSucc->SetText(L"新的文字");
      d.cbbAutoRec->SetItemIndex(d.cbbAutoRec->IndexOf(L"120"));
      Click(*d.chkAutoRec);
      Click(*d.btnClose);
    }));
    EXPECT_EQ(Boxes(L"警示"), std::vector<std::wstring>{L"您输入的代理服务器IP地址或端口错误！"});
    EXPECT_FALSE(frmSystemConfig->Visible()) << "the dialog closes all the same";
    EXPECT_EQ(ReadConfig(), before);
    EXPECT_EQ(core::gParam.ModemCom, u"COM77");
    // The receive settings are applied.
    EXPECT_EQ(core::gParam.AutoRecInterval, 120);
    EXPECT_TRUE(form->timRec->Enabled());
    EXPECT_EQ(form->Comm1->CommName(), L"COM77") << "the port was not touched";
    Destroy();
  }
}

// The first close changes nothing; the second changes the port to COM78 and both booking texts,
// stores them in the file and gParam, and tries to open the port under the new name.
TEST_F(SystemConfigTest, TheModemPortAndBookingTextsAreStoredAndAChangedPortIsReopened) {
  TfrmMainForm* form = Create(kCallerIdOn);
  boxes_.emplace();
  // Unchanged: the port is left alone (it could not open at start-up and
  // nothing tries again).
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) { Click(*d.btnClose); }));
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(form->Comm1->Handle(), nullptr);

  // Changed to another port that cannot open either: the attempt is made and
  // its error shown; the port keeps the new name, closed.
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    d.edtCom->SetText(L"COM78");
    // Leading spaces and the trailing line break are trimmed: the file and gParam get 您已成功预订。
    // alone.
    d.memSucc->SetText(L"  您已成功预订。\r\n");
    d.memFail->SetText(L"抱歉，刚才未能接听。");
    Click(*d.btnClose);
  }));
  EXPECT_EQ(Key(u"Application", u"ModemCom"), u"COM78");
  EXPECT_EQ(core::gParam.ModemCom, u"COM78");
  EXPECT_EQ(Key(u"SMS", u"SuccRecMessage"), u"您已成功预订。");
  EXPECT_EQ(core::gParam.SuccRecMessage, u"您已成功预订。");
  EXPECT_EQ(Key(u"SMS", u"FailRecMessage"), u"抱歉，刚才未能接听。");
  EXPECT_EQ(core::gParam.FailRecMessage, u"抱歉，刚才未能接听。");
  ASSERT_EQ(boxes_->Calls().size(), 1u) << "the port's error";
  // MB_ICONMASK keeps only the icon bits of the box's flags, which must be the stop icon.
  EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(form->Comm1->CommName(), L"COM78");
  EXPECT_EQ(form->Comm1->Handle(), nullptr);
}

TEST_F(SystemConfigTest, WithCallerIdOffAChangedPortIsOnlyStored) {
  TfrmMainForm* form = Create(u"[Application]\r\nRecPhone=0\r\n");
  const std::wstring before = form->Comm1->CommName();
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    d.edtCom->SetText(L"COM78");
    Click(*d.btnClose);
  }));
  EXPECT_EQ(Key(u"Application", u"ModemCom"), u"COM78");
  EXPECT_EQ(core::gParam.ModemCom, u"COM78");
  EXPECT_EQ(form->Comm1->CommName(), before) << "never opened, never renamed";
  EXPECT_EQ(form->Comm1->Handle(), nullptr);
  EXPECT_TRUE(boxes_->Calls().empty());
}

// Two rows are inserted through the connection, a third is typed into the grid and must be stored
// at the close; a later empty appended row must not be.
TEST_F(SystemConfigTest, RoomTypesEditedInTheGridReachTheTableWhenTheDialogCloses) {
  Create(kCallerIdOn);
  boxes_.emplace();
  core::db::dmData->conData->ExecuteScript(u"insert into roomtype (typename) values ('标准间'), ('套房');");
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    ASSERT_TRUE(d.ADOTable1->Active());
    EXPECT_EQ(d.ADOTable1->RecordCount(), 2);
    EXPECT_EQ(d.DBGrid1->Columns().Count(), 1);
    // 房型设置 is made active and the grid focused so the Insert key below goes to it.
    d.PageControl1->SetActivePage(d.TabSheet2);
    // A new row typed into the grid and left open.
    d.DBGrid1->SetFocus();
    // WM_KEYDOWN with VK_INSERT, sent to the grid, puts the table into dsInsert for a new row.
    SendMessageW(d.DBGrid1->Handle(), WM_KEYDOWN, VK_INSERT, 0);
    ASSERT_EQ(d.ADOTable1->State(), core::db::TDataSetState::dsInsert);
    // The in-place editor takes the text; the row is still being inserted when 关闭 is clicked, and
    // the close stores it as the third row.
    ASSERT_TRUE(d.DBGrid1->ShowEditor());
    d.DBGrid1->InplaceEditor()->SetText(L"商务间");
    Click(*d.btnClose);
  }));
  EXPECT_EQ(StoredRoomTypes(), (std::vector<std::u16string>{u"标准间", u"套房", u"商务间"}));
  EXPECT_TRUE(boxes_->Calls().empty());

  // A new row left empty is dropped, not stored.
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    // An appended row with no type name is pending at the close; the count of 3 shows it was
    // dropped.
    d.ADOTable1->Append();
    Click(*d.btnClose);
  }));
  EXPECT_EQ(StoredRoomTypes().size(), 3u);
}

// The dialog from the keyboard alone: Ctrl+Tab reaches 房型设置 at once, and
// room types typed one after another each become a row of their own.
TEST_F(SystemConfigTest, CtrlTabReachesTheRoomTypesAndEachTypedTypeIsStored) {
  Create(kCallerIdOn);
  boxes_.emplace();
  core::db::dmData->conData->ExecuteScript(u"insert into roomtype (typename) values ('标准间');");
  ASSERT_TRUE(Settings([](TfrmSystemConfig& d) {
    // The dialog is brought to the foreground and pumped for 150 ms so the keys that follow land
    // in it; the focus check confirms a control inside it has the focus.
    SetForegroundWindow(d.Handle());
    testing_window::PumpFor(150);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus && IsChild(d.Handle(), focus)) << "a control of the dialog has the focus";
    // Ctrl+Tab moves from 基本设置 to 房型设置 (TabSheet2) in one press.
    testing_window::RealKey(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
    d.DBGrid1->SetFocus();
    // Ctrl+End reaches the last row and Down starts a new one below it; each later Down leaves the
    // typed row and starts the next, and the last one leaves an empty row that is not stored.
    testing_window::RealKey(VK_END, {VK_CONTROL});
    testing_window::RealKey(VK_DOWN);
    testing_window::RealType(L"大床房");
    testing_window::RealKey(VK_DOWN);
    testing_window::RealType(L"套房");
    testing_window::RealKey(VK_DOWN);
    Click(*d.btnClose);
  }));
  EXPECT_EQ(StoredRoomTypes(), (std::vector<std::u16string>{u"标准间", u"大床房", u"套房"}));
}

// Tests of 号码归属设置 opened through N31, whose three memos hold the carriers' comma-separated prefix
// lists.
class NumberDomainTest : public SettingsFixture {
 protected:
  bool Domains(const std::function<void(TfrmNumberDomain&)>& step) {
    ModalStep modal([] { return frmNumberDomain; },
                    [&](ui::TCustomForm& f) { step(static_cast<TfrmNumberDomain&>(f)); });
    frmMainForm->N31->Click();
    return ModalStep::Ran();
  }
};

TEST_F(NumberDomainTest, TheDialogShowsTheListsAndCancellingChangesNothing) {
  Create(u"[SMS]\r\nChinaMobileList=134,135\r\nChinaUnicomList=130\r\nChinaTelecomList=133,180\r\n");
  ASSERT_TRUE(frmMainForm->N31->Enabled());
  const std::u16string before = ReadConfig();
  ASSERT_TRUE(Domains([](TfrmNumberDomain& d) {
    EXPECT_EQ(d.Caption(), L"号段归属设置");
    EXPECT_EQ(d.lblChinaMobile->Caption(), L"中国移动号码前缀：");
    EXPECT_EQ(d.lblChinaUnicom->Caption(), L"中国联通号码前缀：");
    EXPECT_EQ(d.lblChinaTelecom->Caption(), L"中国电信号码前缀：");
    EXPECT_EQ(d.btnOk->Caption(), L"保存配置");
    EXPECT_EQ(d.btnCancel->Caption(), L"退    出");
    EXPECT_EQ(d.memChinaMobile->Text(), L"134,135");
    EXPECT_EQ(d.memChinaUnicom->Text(), L"130");
    EXPECT_EQ(d.memChinaTelecom->Text(), L"133,180");
    // A new list and one that is no number are typed, then cancelled: nothing is checked, stored
    // or applied.
    d.memChinaMobile->SetText(L"139");
    d.memChinaTelecom->SetText(L"bad");
    Click(*d.btnCancel);
  }));
  EXPECT_EQ(ReadConfig(), before);
  EXPECT_EQ(core::gParam.ChinaMobileList, u"134,135");
  EXPECT_EQ(core::gParam.ChinaTelecomList, u"133,180");
  EXPECT_TRUE(boxes_->Calls().empty());

  // Shown again, it shows the stored lists, not what was typed and cancelled.
  ASSERT_TRUE(Domains([](TfrmNumberDomain& d) {
    EXPECT_EQ(d.memChinaMobile->Text(), L"134,135");
    EXPECT_EQ(d.memChinaTelecom->Text(), L"133,180");
    // Escape, through the dialog's own loop.
    d.btnOk->SetFocus();
    PostMessageW(d.btnOk->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  }));
  // Escape with OK focused still ends the dialog without saving.
  EXPECT_EQ(ReadConfig(), before);
}

TEST_F(NumberDomainTest, BadPrefixesAreRefusedWithAWarningAndGoodOnesTakeEffectAtOnce) {
  Create(u"");
  EXPECT_FALSE(shared::gWebInterFace->IsValidPhoneNumber(L"19912345678"));
  EXPECT_EQ(shared::gWebInterFace->GetCarrier(L"18012345678"), 2) << "the delivered lists: 180 is China Telecom";
  ASSERT_TRUE(Domains([&](TfrmNumberDomain& d) {
    // "13l" ends in a letter, not a digit: OK is refused with a warning naming the list and the
    // bad entry in quotes.
    d.memChinaUnicom->SetText(L"130,13l");
    Click(*d.btnOk);
    ASSERT_EQ(Boxes(L"警示").size(), 1u);
    EXPECT_NE(Boxes(L"警示")[0].find(L"中国联通"), std::wstring::npos);
    EXPECT_NE(Boxes(L"警示")[0].find(L"“13l”"), std::wstring::npos);
    EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays with what was typed";
    EXPECT_EQ(d.memChinaUnicom->Text(), L"130,13l");
    EXPECT_EQ(core::gParam.ChinaUnicomList, core::kDefaultChinaUnicomList);
    EXPECT_EQ(Key(u"SMS", u"ChinaUnicomList"), u"<none>");

    // A space after a comma and a fullwidth comma are both accepted; the lists are stored and
    // applied as 130,180 and 133,199.
    d.memChinaUnicom->SetText(L"130, 180");
    d.memChinaTelecom->SetText(L"133，199");
    Click(*d.btnOk);
    EXPECT_EQ(d.ModalResult, ui::mrOk);
  }));
  EXPECT_EQ(Boxes(L"警示").size(), 1u);
  EXPECT_EQ(core::gParam.ChinaUnicomList, u"130,180");
  EXPECT_EQ(core::gParam.ChinaTelecomList, u"133,199");
  EXPECT_EQ(Key(u"SMS", u"ChinaUnicomList"), u"130,180");
  EXPECT_EQ(Key(u"SMS", u"ChinaTelecomList"), u"133,199");
  // ChinaMobileList, left untouched, is written with its default value.
  EXPECT_EQ(Key(u"SMS", u"ChinaMobileList"), core::kDefaultChinaMobileList);
  // The number test reads the new lists at once.
  EXPECT_TRUE(shared::gWebInterFace->IsValidPhoneNumber(L"19912345678"));
  EXPECT_EQ(shared::gWebInterFace->GetCarrier(L"18012345678"), 0) << "180 is China Unicom now";
}

}  // namespace
}  // namespace mainwindow
