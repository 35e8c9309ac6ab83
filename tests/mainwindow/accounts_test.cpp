// The sub-account page in the main window against the stand-in service:
// every button calls the service first and changes the table only after it
// agreed, the cases that must not reach the service do not, a refresh merges
// the service's list, and the page follows the logged-in account.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/accounts/subaccount_store.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/accounts/account_manage.h"
#include "mainwindow/accounts/create_sub_account.h"
#include "mainwindow/main_form.h"
#include "shared/routines/input_dialog.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/seams/input_query.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// Runs `steps` on the first visible form of the given kind the message loop
// meets (a modal dialog's own loop included).
class WhenShown {
 public:
  // Predicate and steps are static, so only one WhenShown is pending at a time, and a newer one
  // replaces the older. The thread timer fires every 20 ms from whichever message loop runs, a
  // modal dialog's included.
  explicit WhenShown(std::function<bool()> shown, std::function<void()> steps) {
    shown_ = std::move(shown);
    steps_ = std::move(steps);
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  // Steps that never ran are dropped here, so Done is true after destruction whether or not the
  // form appeared.
  ~WhenShown() {
    KillTimer(nullptr, timer_);
    steps_ = nullptr;
  }
  // While the object lives, true means the steps have already run.
  static bool Done() { return !steps_; }

 private:
  // The steps are moved out and the static cleared before they run, so a tick arriving inside
  // them, for example from a loop they start, finds nothing and cannot run them twice.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    if (!steps_ || !shown_()) return;
    KillTimer(nullptr, id);
    auto steps = std::move(steps_);
    steps_ = nullptr;
    steps();
  }
  static inline std::function<bool()> shown_;
  static inline std::function<void()> steps_;
  UINT_PTR timer_;
};

// Posted rather than sent: the click is handled once control returns to a message loop, such as
// the dialog's modal loop after the steps end.
void Click(ui::TButton* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }

// The answer typed into the number dialog (empty: Cancel).
WhenShown AnswerNumber(const std::wstring& typed) {
  // Empty text presses Cancel; anything else is typed and confirmed with OK.
  return WhenShown([] { return shared::frmInput && shared::frmInput->Visible(); },
                   [typed] {
                     shared::TfrmInput& d = *shared::frmInput;
                     if (typed.empty()) {
                       Click(d.btnCancel);
                       return;
                     }
                     d.edtInput->SetText(typed);
                     Click(d.btnOk);
                   });
}

// type is the radio index. Judging by the listed rows, 0 shows as 普通帐户, 1 as 代理帐户 and 2 as 测试帐户.
struct NewSub {
  std::wstring id, pwd, balance, phone, address;
  int type;
};

WhenShown FillCreateDialog(const NewSub& sub) {
  return WhenShown([] { return frmCreatesubAccount && frmCreatesubAccount->Visible(); },
                   [sub] {
                     TfrmCreatesubAccount& d = *frmCreatesubAccount;
                     d.edtLoginID->SetText(sub.id);
                     d.edtPassword->SetText(sub.pwd);
                     d.edtBalance->SetText(sub.balance);
                     d.edtPhone->SetText(sub.phone);
                     d.edtiAddress->SetText(sub.address);
                     d.rdoType->SetItemIndex(sub.type);
                     Click(d.btnOK);
                   });
}

class AccountsTest : public ProgramFolderTest {
 protected:
  // The account arguments give demo a service balance of 100. Each sub-account created is taken
  // from it, so creating one with 30 leaves 70.
  AccountsTest() : ProgramFolderTest({L"--account", L"demo:demo123:100", L"--account", L"other:pw2:50"}) {
    form_ = frmMainForm = app_->CreateForm<TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = true;
    form_->Show();
    // The command shows the page. Pumping lets it be built before page_ is read from the global.
    form_->actAccountManage->Execute();
    testing_window::PumpFor(50);
    page_ = frmAccountmanage;
    // Each emplace starts a new record of message boxes, with the given scripted answers. BoxTexts
    // lists only the boxes shown since the latest emplace.
    boxes_.emplace();
  }
  ~AccountsTest() override { delete frmMainForm; }

  // The listed rows as "loginid|type|balance|status|phone|address".
  std::vector<std::string> Listed() {
    // Restores the bookmark afterwards, because the buttons act on the current row and walking the
    // query moves it.
    std::vector<std::string> rows;
    core::db::TADOQuery& q = *page_->qryAccount;
    if (!q.Active() || q.IsEmpty()) return rows;
    const core::db::TBookmark at = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
      const core::accounts::TSubAccountRow r = core::accounts::CurrentRow(q);
      rows.push_back(base::text::ToUtf8(r.LoginId + u"|" + r.Type + u"|" + r.Balance + u"|" + r.Status + u"|" +
                                        r.Phone + u"|" + r.Address));
    }
    if (q.BookmarkValid(at)) q.GotoBookmark(at);
    return rows;
  }
  void Select(const wchar_t* loginId) {
    // Locate makes the row current, which is the row the buttons act on next.
    ASSERT_TRUE(page_->qryAccount->Locate(u"loginid", {base::text::FromWide(loginId)})) << "no row";
  }
  void Create(const NewSub& sub) {
    // fill must outlive Click, which runs the modal dialog. Its destructor then stops the timer.
    WhenShown fill = FillCreateDialog(sub);
    page_->BitBtn1->Click();
  }
  // How many requests of an operation reached the stand-in.
  int Requests(const std::string& op) {
    const std::string log = standin_.RequestLogText();
    // Opening tags only: "<op" or "<prefix:op", not "</...".
    int n = 0;
    // A match counts only as an opening tag. "<DeleteSubAccount>" counts. "</DeleteSubAccount>"
    // does not, because the character before it is '/'. "<DeleteSubAccountResponse" does not,
    // because the character after it is 'R'.
    for (std::size_t at = log.find(op); at != std::string::npos; at = log.find(op, at + 1)) {
      const std::size_t open = log.rfind('<', at);
      const char after = at + op.size() < log.size() ? log[at + op.size()] : ' ';
      if (open != std::string::npos && log[open + 1] != '/' && (log[at - 1] == '<' || log[at - 1] == ':') &&
          (after == ' ' || after == '>'))
        ++n;
    }
    return n;
  }
  std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& call : boxes_->Calls()) texts.push_back(call.Text);
    return texts;
  }
  std::string StandinBalance(const std::string& user) { return standin_.Control("balance?user=" + user); }

  TfrmMainForm* form_ = nullptr;
  TfrmAccountmanage* page_ = nullptr;
};

TEST_F(AccountsTest, TheCommandsHostThePageWithItsButtonsAndColumns) {
  ASSERT_NE(page_, nullptr);
  // Both commands must be enabled while logged in.
  EXPECT_TRUE(form_->actAccountManage->Enabled());
  EXPECT_TRUE(form_->actChargeUp->Enabled());
  EXPECT_EQ(page_->Parent(), form_->pnlMain);
  const struct {
    ui::TBitBtn* button;
    const wchar_t* caption;
    bool visible;
  } buttons[] = {{page_->BitBtn1, L"创建子帐户", true},   {page_->btnChargeUp, L"子帐户充值", true},
                 {page_->btnRefresh, L"子帐户刷新", true}, {page_->btnDelete, L"子帐户删除", true},
                 {page_->btnStop, L"子帐户停用", true},     {page_->btnResetPwd, L"密码重置", false},
                 {page_->btnSetLive, L"子账户启用", true}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->Caption(), b.caption);
    EXPECT_EQ(b.button->Visible(), b.visible) << base::text::Utf8FromWide(b.caption);
  }
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
    bool visible;
  } columns[] = {{u"loginid", u"用户名", 91, true},  {u"type", u"帐户类型", 99, true}, {u"balance", u"可发条数", 77, true},
                 {u"status", u"帐户状态", 67, true}, {u"name", u"客户名", 0, false},  {u"phone", u"联系电话", 78, true},
                 {u"address", u"地址", 0, true}};
  // Width 0 in the table means the width is not checked for that column.
  auto& cols = page_->DBGrid1->Columns();
  ASSERT_EQ(cols.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(cols[i].FieldName, columns[i].field);
    EXPECT_EQ(cols[i].Title.Caption, columns[i].title);
    EXPECT_EQ(cols[i].Visible, columns[i].visible);
    if (columns[i].width) {
      EXPECT_EQ(cols[i].Width, columns[i].width);
    }
  }
  // The second command shows the same page.
  form_->actChargeUp->Execute();
  EXPECT_EQ(frmAccountmanage, page_);
}

TEST_F(AccountsTest, CreatingCallsTheServiceThenListsTheRowAndAFailureKeepsTheDialog) {
  // The balance of 30 comes off demo's 100 at the service, leaving 70.
  Create({L"sub1", L"p1", L"30", L"13800000001", L"北京路1号", 2});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|测试帐户|30|启用|13800000001|北京路1号"}));
  EXPECT_EQ(StandinBalance("demo"), "70") << "the service created it with the balance given";
  EXPECT_TRUE(BoxTexts().empty());
  // Ready for the next one.
  EXPECT_EQ(frmCreatesubAccount->edtLoginID->Text(), L"");
  EXPECT_EQ(frmCreatesubAccount->edtBalance->Text(), L"20");

  // The same login again: the service refuses, the dialog keeps what was typed, and no second row
  // appears.
  Create({L"sub1", L"p1", L"5", L"", L"", 0});
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"创建子帐户失败！\r\n子帐户已存在"}));
  EXPECT_EQ(frmCreatesubAccount->edtLoginID->Text(), L"sub1") << "kept for the next try";
  EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(AccountsTest, ABalanceThatIsNotAWholeNumberIsRefusedInTheDialog) {
  // Pasted text passes the key filter; OK then warns and the dialog stays.
  bool stayed = false;
  // OK is called directly to reach the dialog's own check. A ModalResult still at mrNone means it
  // stayed open; Cancel then closes it.
  WhenShown fill([] { return frmCreatesubAccount && frmCreatesubAccount->Visible(); },
                 [&] {
                   TfrmCreatesubAccount& d = *frmCreatesubAccount;
                   d.edtLoginID->SetText(L"sub9");
                   d.edtBalance->SetText(L"12.5");
                   d.btnOKClick(nullptr);
                   stayed = d.ModalResult == ui::mrNone;
                   Click(d.btnCancel);
                 });
  page_->BitBtn1->Click();
  EXPECT_TRUE(stayed);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(L"12.5"), std::wstring::npos);
  // The check happens before any request, so the service sees none.
  EXPECT_EQ(Requests("CreateSubAccount"), 0);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(AccountsTest, TheBalanceKeyFilterAndABlankBalance) {
  // A first create leaves the dialog object in place for direct calls to its handlers.
  Create({L"sub1", L"p1", L"1", L"", L"", 0});
  TfrmCreatesubAccount& d = *frmCreatesubAccount;
  const struct {
    wchar_t key;
    bool kept;
  } keys[] = {{L'0', true}, {L'9', true}, {13, true}, {8, true}, {22, true}, {26, true}, {24, true}, {3, true},
              {L'a', false}, {L'-', false}, {L'.', false}, {L' ', false}, {L'５', false}, {1, false}};
  for (const auto& k : keys) {
    wchar_t key = k.key;
    d.edtBalanceKeyPress(d.edtBalance, key);
    EXPECT_EQ(key != 0, k.kept) << static_cast<int>(k.key);
  }
  d.btnOKClick(nullptr);
  EXPECT_EQ(d.ModalResult, ui::mrOk);
  // Reset so that the next check cannot pass on the earlier mrOk.
  d.ModalResult = ui::mrNone;
  d.edtBalance->SetText(L"  ");
  d.btnOKClick(nullptr);
  // A blank balance is turned into 0 in the field itself.
  EXPECT_EQ(d.edtBalance->Text(), L"0") << "a blank balance becomes 0";
}

TEST_F(AccountsTest, DeletingANonTestAccountNeverCallsTheService) {
  Create({L"normal", L"p", L"10", L"", L"", 0});
  Create({L"agent", L"p", L"10", L"", L"", 1});
  Create({L"tester", L"p", L"10", L"", L"", 2});
  // Only type 2 (test) accounts may be deleted. The others get the refusal before any question and
  // without a request.
  for (const wchar_t* id : {L"normal", L"agent"}) {
    boxes_.emplace(std::vector<int>{IDYES});
    Select(id);
    page_->btnDelete->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"非测试帐户不允许删除！"}));
  }
  EXPECT_EQ(Requests("DeleteSubAccount"), 0);
  EXPECT_EQ(Listed().size(), 3u);

  // A test account: asked, then deleted at the service and in the table.
  boxes_.emplace(std::vector<int>{IDNO});
  Select(L"tester");
  page_->btnDelete->Click();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的要删除这个子帐户吗?"}));
  EXPECT_EQ(Requests("DeleteSubAccount"), 0);
  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnDelete->Click();
  EXPECT_EQ(Requests("DeleteSubAccount"), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"normal|普通帐户|10|启用||", "agent|代理帐户|10|启用||"}));
  // Three creates of 10 left demo with 70; deleting the test account gives its 10 back, making 80.
  EXPECT_EQ(StandinBalance("demo"), "80") << "the deleted account's balance went back";
}

TEST_F(AccountsTest, StoppingAndStartingAskFirstAndAnAccountAlreadyStoppedAsksNothing) {
  Create({L"sub1", L"p", L"10", L"", L"", 0});
  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnStop->Click();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的要停用这个子帐户吗?"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|普通帐户|10|停用||"}));
  EXPECT_EQ(Requests("PauseSubAccount"), 1);

  boxes_.emplace(std::vector<int>{IDYES});
  // The row is already stopped, so neither the question nor a request follows.
  page_->btnStop->Click();
  EXPECT_TRUE(BoxTexts().empty()) << "already stopped: not even the question";
  EXPECT_EQ(Requests("PauseSubAccount"), 1);

  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnSetLive->Click();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的要启用这个子帐户吗?"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|普通帐户|10|启用||"}));
  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnSetLive->Click();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(Requests("RestartSubAccount"), 1);

  // Refused by the service: the table stays.
  Canned("PauseSubAccount", "4,帐户已停用");
  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnStop->Click();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的要停用这个子帐户吗?", L"停用子帐户失败！\r\n帐户已停用"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|普通帐户|10|启用||"}));
}

TEST_F(AccountsTest, ChargingZeroOrCancellingMakesNoCallAndACountIsAdded) {
  Create({L"sub1", L"p", L"10", L"", L"", 0});
  // Typing "0" and cancelling both end the charge without a request. Done proves the dialog was
  // actually answered.
  for (const wchar_t* typed : {L"0", L""}) {
    WhenShown answer = AnswerNumber(typed);
    page_->btnChargeUp->Click();
    EXPECT_TRUE(WhenShown::Done());
  }
  EXPECT_EQ(Requests("ChargeSubAccount"), 0);
  // A pasted count that is not a whole number: a warning, no call.
  {
    WhenShown answer = AnswerNumber(L"12a");
    page_->btnChargeUp->Click();
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"充值条数必须是整数！"}));
  EXPECT_EQ(Requests("ChargeSubAccount"), 0);
  // A new record, so the warning above does not count in the checks below.
  boxes_.emplace();
  {
    WhenShown answer = AnswerNumber(L"15");
    page_->btnChargeUp->Click();
  }
  EXPECT_EQ(Requests("ChargeSubAccount"), 1);
  // The row's 10 plus 15 gives 25; demo's 100 minus 10 minus 15 leaves 75.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|普通帐户|25|启用||"}));
  EXPECT_EQ(StandinBalance("demo"), "75");
  EXPECT_TRUE(BoxTexts().empty());

  // More than the account has: the service's reason, the row unchanged.
  {
    // 1000 is more than demo's 75, so the service refuses and the row keeps 25.
    WhenShown answer = AnswerNumber(L"1000");
    page_->btnChargeUp->Click();
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"子帐户充值失败！\r\n余额不足"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sub1|普通帐户|25|启用||"}));
}

TEST_F(AccountsTest, ABalanceInTheTableThatIsNotAWholeNumberIsWarnedAboutBeforeAnyCall) {
  Create({L"sub1", L"p", L"10", L"", L"", 0});
  page_->qryAccount->Edit();
  // A balance that is not a number, written straight into the table.
  page_->qryAccount->FieldByName(u"balance").SetAsString(u"十条");
  page_->qryAccount->Post();
  WhenShown answer = AnswerNumber(L"5");
  page_->btnChargeUp->Click();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(L"十条"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"警示");
  EXPECT_EQ(Requests("ChargeSubAccount"), 0);
  // Still 100 minus the 10 created: no charge reached the service.
  EXPECT_EQ(StandinBalance("demo"), "90");
}

TEST_F(AccountsTest, ARefreshInsertsUnknownAccountsAndMarksStatusThreeStopped) {
  Create({L"known", L"p", L"10", L"", L"", 0});
  // Status 3 is shown as 停用 and 0 as 启用. The known row takes the service's values and the unknown
  // one is inserted.
  Canned("SubAccount",
         "loginid,address,phone,balance,type,status\n"
         "known,上海路2号,13900000002,44,1,3\n"
         "fresh,新地址,13700000003,7,2,0");
  page_->btnRefresh->Click();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"known|代理帐户|44|停用|13900000002|上海路2号",
                                                "fresh|测试帐户|7|启用|13700000003|新地址"}));
  // A list without records changes nothing.
  Canned("SubAccount", "loginid,address,phone,balance,type,status");
  page_->btnRefresh->Click();
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_TRUE(BoxTexts().empty());
}

// A refresh the service could not answer says so, with the reason, and the
// list stays as it was.
TEST_F(AccountsTest, ARefreshThatFailsSaysWhyAndChangesNothing) {
  Create({L"known", L"p", L"10", L"", L"", 0});
  const std::vector<std::string> before = Listed();
  boxes_.emplace();
  // Every request fails with HTTP 500 until recovered. Recovery comes before the checks so later
  // calls in this test work again.
  standin_.Control("fault?mode=http500");
  page_->btnRefresh->Click();
  standin_.Control("recover");
  EXPECT_EQ(Listed(), before);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(L"刷新"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
  EXPECT_NE(BoxTexts()[0].find(L"HTTP 500"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
}

TEST_F(AccountsTest, ThePageFollowsTheAccountAfterAReconnectUnderAnother) {
  Create({L"mine", L"p", L"10", L"", L"", 2});
  // Another account's sub-account, in the table beside ours.
  core::accounts::InsertSubAccount(*core::db::dmData->conData,
                                   {u"other", u"", u"测试帐户", u"3", u"theirs", u"", u"", u"启用"});
  ASSERT_EQ(Listed().size(), 1u);
  // A reconnect under the other account.
  core::gParam.LoginID = u"other";
  core::gParam.AccountPwd = u"pw2";
  boxes_.emplace(std::vector<int>{IDYES});
  page_->btnDelete->Click();
  EXPECT_TRUE(BoxTexts().empty()) << "nothing is done to the previous account's row";
  EXPECT_EQ(Requests("DeleteSubAccount"), 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"theirs|测试帐户|3|启用||"}));
  EXPECT_EQ(page_->ListedAccount(), u"other");
  // Showing the page again lists the account of the moment too.
  core::gParam.LoginID = u"demo";
  core::gParam.AccountPwd = u"demo123";
  // Running the command again relists the rows for the account now logged in.
  form_->actAccountManage->Execute();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"mine|测试帐户|10|启用||"}));
}

TEST_F(AccountsTest, TheHiddenPasswordResetAsksAndTellsTheNewPassword) {
  Create({L"sub1", L"p", L"10", L"", L"", 0});
  {
    // The scripted input query answers once, and std::nullopt counts as Cancel. The call's
    // caption, prompt and default text are recorded.
    ui::TAskTextScript cancelled({std::nullopt});
    page_->btnResetPwdClick(nullptr);
    ASSERT_EQ(cancelled.Calls().size(), 1u);
    EXPECT_EQ(cancelled.Calls()[0].Caption, L"子账号密码重置");
    EXPECT_EQ(cancelled.Calls()[0].Prompt, L"请输入新密码");
    EXPECT_EQ(cancelled.Calls()[0].Default, L"730514");
  }
  EXPECT_EQ(Requests("ChangeSubAccountPwd"), 0);
  ui::TAskTextScript typed({std::wstring(L"newpw")});
  page_->btnResetPwdClick(nullptr);
  EXPECT_EQ(Requests("ChangeSubAccountPwd"), 1);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::wstring>{L"新密码重置成功，帐户sub1的新密码是：newpw,请及时通知帐户使用者！"}));
}

// The page with rows, for the documentation (when SMS_SHOTS_DIR is set).
TEST_F(AccountsTest, PictureOfThePageWithRows) {
  const char* dir = std::getenv("SMS_SHOTS_DIR");
  // Pictures are only taken when a folder for them is given.
  if (!dir) GTEST_SKIP() << "SMS_SHOTS_DIR not set";
  Create({L"shop01", L"p", L"20", L"13800000001", L"北京路1号", 0});
  Create({L"agent02", L"p", L"30", L"13900000002", L"上海路2号", 1});
  Create({L"trial03", L"p", L"10", L"13700000003", L"广州路3号", 2});
  boxes_.emplace(std::vector<int>{IDYES});
  Select(L"agent02");
  page_->btnStop->Click();
  ShowWindow(form_->Handle(), SW_RESTORE);
  // A fixed size, with pumping afterwards, so the window is painted at 1024x768 before the screen
  // area is saved.
  SetWindowPos(form_->Handle(), HWND_TOP, 0, 0, 1024, 768, SWP_SHOWWINDOW);
  testing_window::PumpFor(500);
  RECT shown;
  GetWindowRect(form_->Handle(), &shown);
  testing_window::SaveScreenRectBitmap(shown, std::string(dir) + "\\accounts-page.bmp");
}

}  // namespace
}  // namespace mainwindow
