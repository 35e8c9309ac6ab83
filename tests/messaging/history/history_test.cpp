// The sent history against a fresh program folder: what it lists, deleting
// and clearing exactly that, the numbers of a send, the delivery-report
// address and the picker's modal result.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "messaging/history/sms_history.h"
#include "messaging/history/sms_report.h"
#include "shared/browser/navigation_log.h"
#include "shared/routines/program_dir.h"
#include "support/temp_folder.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/seams/clock.h"
#include "ui/seams/shell.h"
#include "ui/timer.h"

namespace messaging {
namespace {

// The field order sets the braced initializers used in the tests: loginid, text, sendtime, then
// the optional status, type, sendlist, listcount and sequence. The defaults make an accepted send
// to one number.
struct Row {
  std::u16string loginid, text, sendtime;
  int status = 1;
  std::u16string type = u"发送";
  std::u16string sendlist = u"13800000001";
  int listcount = 1;
  std::u16string sequence = u"seq";
};

class HistoryTest : public testing_program::ProgramFolderTest {
 protected:
  // The data module is built on the test's program folder. The login id is the account the page
  // filters on, and together with the password it goes into the report address.
  HistoryTest() {
    core::db::dmData = new core::db::TdmData(app_.get(), shared::ProgramDir());
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
  }
  ~HistoryTest() override {
    // The forms are deleted before the data module whose connection their queries use. dmData is
    // then reset so nothing later sees a freed module.
    delete page_;
    delete frmSMSHistory;
    delete core::db::dmData;
    core::db::dmData = nullptr;
  }
  void Seed(const std::vector<Row>& rows) {
    // One prepared statement is reused for every row. :st fills both sendtime and committime, and
    // smsfolder is always 2.
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(
        u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,committime,listcount,sequence,smsfolder,"
        u"sendstatus,smstype) values (:l,:s,:t,:st,:st,:n,:q,2,:ss,:ty)");
    for (const Row& r : rows) {
      q->ParamByName(u"l").SetAsString(r.loginid);
      q->ParamByName(u"s").SetAsString(r.sendlist);
      q->ParamByName(u"t").SetAsString(r.text);
      q->ParamByName(u"st").SetAsString(r.sendtime);
      q->ParamByName(u"n").SetAsInteger(r.listcount);
      q->ParamByName(u"q").SetAsString(r.sequence);
      q->ParamByName(u"ss").SetAsInteger(r.status);
      q->ParamByName(u"ty").SetAsString(r.type);
      q->ExecSQL();
    }
  }
  TfrmSMSHistory* Open() {
    page_ = ui::CreateForm<TfrmSMSHistory>(app_.get());
    return page_;
  }
  std::vector<std::u16string> Listed() {
    std::vector<std::u16string> texts;
    core::db::TADOQuery& q = *page_->qryHistory;
    // Walks the page's own query, then returns it to the first row, so later button clicks act on
    // the newest listed send.
    for (q.First(); !q.Eof(); q.Next()) texts.push_back(q.FieldByName(u"sendtext").AsString());
    q.First();
    return texts;
  }
  std::vector<std::u16string> Stored() {
    // Reads every stored row, of any account or folder, sorted by text, so tests see exactly what
    // a delete or clear left behind.
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(u"select sendtext from smssendlist order by sendtext");
    q->Open();
    std::vector<std::u16string> texts;
    for (; !q->Eof(); q->Next()) texts.push_back(q->Fields(0).AsString());
    return texts;
  }
  void GoTo(const std::u16string& text) {
    // Leaves the page's query on the first row with that text. FAIL ends only GoTo, not the
    // calling test.
    core::db::TADOQuery& q = *page_->qryHistory;
    for (q.First(); !q.Eof(); q.Next())
      if (q.FieldByName(u"sendtext").AsString() == text) return;
    FAIL() << "no row";
  }
  // Runs `action` once from inside the next modal loop.
  void InsideModal(std::function<void()> action) {
    // The timer fires from the message loop, so when it is enabled just before a modal call, its
    // handler runs inside that modal loop. Disabling it first makes the action run once even if
    // the action itself opens a loop. The member keeps the timer alive until it fires.
    modalTimer_ = std::make_unique<ui::TTimer>(nullptr);
    modalTimer_->SetInterval(50);
    modalTimer_->SetOnTimer([this, action](base::TComponent*) {
      modalTimer_->SetEnabled(false);
      action();
    });
    modalTimer_->SetEnabled(true);
  }

  // "Today" is 2026-03-10: the list starts with 2026-03-03.
  ui::TClockOverride clock_{{2026, 3, 10, 12, 0, 0, 0}};
  TfrmSMSHistory* page_ = nullptr;
  std::unique_ptr<ui::TTimer> modalTimer_;
};

TEST_F(HistoryTest, ListsTheAccountsAcceptedSendsOfTheDaysWithTheKeywordNewestFirst) {
  // With the clock fixed, the list covers the seven days before the clock's day through that day's
  // last second. Each boundary row is listed and each row a second outside is not. Status 0, a
  // receive type and another account are all excluded.
  Seed({{u"demo", u"first second of the range", u"2026-03-03 00:00:00"},
        {u"demo", u"last second of the range", u"2026-03-10 23:59:59"},
        {u"demo", u"middle", u"2026-03-06 08:00:00"},
        {u"demo", u"a second too early", u"2026-03-02 23:59:59"},
        {u"demo", u"a second too late", u"2026-03-11 00:00:00"},
        {u"demo", u"failed", u"2026-03-06 09:00:00", 0},
        {u"demo", u"received", u"2026-03-06 10:00:00", 1, u"接收"},
        {u"other", u"another account", u"2026-03-06 11:00:00"}});
  Open();
  EXPECT_EQ(page_->Caption(), L"发送历史");
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"last second of the range", u"middle",
                                                   u"first second of the range"}));
  // The query also yields a success column, which reads as accepted for these status-1 rows.
  EXPECT_EQ(page_->qryHistory->FieldByName(u"success").AsString(), u"提交成功");

  struct Case {
    const wchar_t* keyword;
    std::vector<std::u16string> listed;
  };
  // The quote keyword must list nothing without breaking the statement. The empty keyword lists
  // the whole range again.
  const Case cases[] = {{L"second", {u"last second of the range", u"first second of the range"}},
                        {L"iddl", {u"middle"}},
                        {L"'", {}},
                        {L"", {u"last second of the range", u"middle", u"first second of the range"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(c.keyword)));
    page_->edtContent->SetText(c.keyword);
    page_->btnQueryClick(nullptr);
    EXPECT_EQ(Listed(), c.listed);
  }
}

TEST_F(HistoryTest, ClearDeletesOnlyTheListedRowsAndDeleteTheCurrentOne) {
  Seed({{u"demo", u"sent a", u"2026-03-09 10:00:00"},
        {u"demo", u"sent b", u"2026-03-08 10:00:00"},
        {u"demo", u"other keyword", u"2026-03-08 10:00:00"},
        {u"demo", u"sent long ago", u"2025-01-01 10:00:00"},
        // In the days and with the keyword, but no accepted send: never listed, never cleared.
        {u"demo", u"received, sent back", u"2026-03-08 10:00:00", 1, u"接收"},
        {u"demo", u"sent but failed", u"2026-03-08 10:00:00", 0},
        {u"other", u"sent by another", u"2026-03-08 10:00:00"}});
  Open();
  page_->edtContent->SetText(L"sent");
  page_->btnQueryClick(nullptr);
  ASSERT_EQ(Listed().size(), 2u);
  // The keyword typed after the query does not widen what goes.
  page_->edtContent->SetText(L"");
  // Clear acts on the rows the last query listed, so it removes "sent a" and "sent b" only and
  // leaves five stored rows.
  boxes_->Answer(IDYES);
  page_->btnClearClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"您真的要清空历史记录吗？");
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"other keyword", u"received, sent back", u"sent but failed",
                                                   u"sent by another", u"sent long ago"}));

  page_->btnQueryClick(nullptr);
  ASSERT_EQ(Listed(), std::vector<std::u16string>{u"other keyword"});
  // The box calls so far are the clear question, then a delete answered no that keeps the row.
  // This delete, answered yes, is the third call, so its text is read at index 2.
  boxes_->Answer(IDNO);
  page_->btnDeleteClick(nullptr);
  EXPECT_EQ(Listed().size(), 1u);
  boxes_->Answer(IDYES);
  page_->btnDeleteClick(nullptr);
  EXPECT_EQ(boxes_->Calls()[2].Text, L"您真的要删除历史记录吗？");
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Stored().size(), 4u);

  // An empty list: every row action does nothing.
  const size_t boxes = boxes_->Calls().size();
  // With nothing listed, each row action returns without asking, navigating, running the shell or
  // setting a modal result.
  shared::TNavigationLog navigations;
  ui::TShellScript shell;
  page_->btnDeleteClick(nullptr);
  page_->btnClearClick(nullptr);
  page_->btnReportViewClick(nullptr);
  page_->DBGrid1DblClick(nullptr);
  page_->btnSendClick(nullptr);
  EXPECT_EQ(boxes_->Calls().size(), boxes);
  EXPECT_TRUE(navigations.Addresses().empty());
  EXPECT_TRUE(shell.Calls().empty());
  EXPECT_EQ(page_->ModalResult, ui::mrNone);
}

TEST_F(HistoryTest, NumbersOpenOnlyAnExistingNumberFile) {
  testing_support::TempFolder dir;
  const std::filesystem::path file = dir / "20260309 after.txt";
  std::ofstream(file) << "13800000001\r\n";
  // Rows with a listcount of 2 keep a file path in sendlist. Only the row whose file exists opens
  // in the shell, maximized and quoted. The single-number row opens nothing, and the missing file
  // gives exactly one box.
  Seed({{u"demo", u"to a file", u"2026-03-09 10:00:00", 1, u"发送", file.u16string(), 2},
        {u"demo", u"to one number", u"2026-03-08 10:00:00"},
        {u"demo", u"to a lost file", u"2026-03-07 10:00:00", 1, u"发送", file.u16string() + u".gone", 2}});
  Open();
  ui::TShellScript shell;
  for (const char16_t* row : {u"to a file", u"to one number", u"to a lost file"}) {
    GoTo(row);
    page_->DBGrid1DblClick(nullptr);
  }
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].File, L"notePad");
  EXPECT_EQ(shell.Calls()[0].Parameters, L"\"" + base::text::ToWide(file.u16string()) + L"\"");
  EXPECT_TRUE(shell.Calls()[0].Maximized);
  EXPECT_EQ(boxes_->Calls().size(), 1u) << "the lost file is reported";
}

TEST_F(HistoryTest, TheReportAddressIsEncodedShownModallyAndNeverLogged) {
  // The report base comes from the config. Reserved characters are percent-encoded: "&" becomes
  // %26, a space %20, "%" %25 and "#" %23, as the expected address shows for the login, password
  // and sequence.
  WriteConfig(u"report=http://report.test/q?type=1\r\n");
  core::gParam.LoginID = u"a&b c";
  core::gParam.AccountPwd = u"p%w#d";
  Seed({{u"a&b c", u"sent", u"2026-03-09 10:00:00", 1, u"发送", u"13800000001", 1, u"2026030910000012 3"}});
  Open();
  EXPECT_EQ(page_->ReportBase(), L"http://report.test/q?type=1");
  shared::TNavigationLog navigations;
  // The report window is modal, so it is closed from inside its own loop with a cancel result.
  InsideModal([this] { page_->frmSMSReport->ModalResult = ui::mrCancel; });
  page_->btnReportViewClick(nullptr);
  ASSERT_EQ(navigations.Addresses().size(), 1u);
  EXPECT_EQ(navigations.Addresses()[0],
            L"http://report.test/q?type=1&usr=a%26b%20c&pwd=p%25w%23d&FLD(sousequence).OP(EQUAL)=2026030910000012%203");
  ASSERT_NE(page_->frmSMSReport, nullptr);
  EXPECT_EQ(page_->frmSMSReport->Caption(), L"短信状态报告查询");
  EXPECT_EQ(page_->frmSMSReport->Owner(), page_);
  if (!page_->frmSMSReport->WebBrowser1->ShowsPages()) {
    EXPECT_EQ(page_->frmSMSReport->WebBrowser1->lblAddress->Caption().find(L"p%25w"), std::wstring::npos)
        << "the plain panel does not show the password";
  }
  // Neither the encoded nor the plain password reaches the logs.
  EXPECT_EQ(ReadLogs().find(u"p%25w"), std::u16string::npos);
  EXPECT_EQ(ReadLogs().find(u"p%w#d"), std::u16string::npos);

  // The same window again, with the browser's right-click swallowed.
  TfrmSMSReport* report = page_->frmSMSReport;
  // The second click reuses the same report window instead of creating another.
  InsideModal([this] { page_->frmSMSReport->ModalResult = ui::mrCancel; });
  page_->btnReportViewClick(nullptr);
  EXPECT_EQ(page_->frmSMSReport, report);
  report->HandleNeeded();
  HWND inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, report->WebBrowser1->Handle(), nullptr,
                               nullptr, nullptr);
  // Right-button messages aimed at a child of the browser are swallowed by the application's
  // message hook, while a left click passes.
  for (UINT msg : {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_LBUTTONDOWN}) {
    MSG m{inner, msg, 0, 0, 0, {}};
    bool handled = false;
    ui::Application->OnMessage(m, handled);
    EXPECT_EQ(handled, msg != WM_LBUTTONDOWN) << msg;
  }
  MSG outside{page_->Handle(), WM_RBUTTONDOWN, 0, 0, 0, {}};
  bool handled = false;
  ui::Application->OnMessage(outside, handled);
  EXPECT_FALSE(handled) << "right clicks elsewhere pass";
  DestroyWindow(inner);
}

TEST_F(HistoryTest, WithoutAReportAddressThereIsAWarningAndNoNavigation) {
  // No report entry is written to the config, so the view warns instead of building an address or
  // creating the report window.
  Seed({{u"demo", u"sent", u"2026-03-09 10:00:00"}});
  Open();
  shared::TNavigationLog navigations;
  page_->btnReportViewClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"警示");
  EXPECT_TRUE(navigations.Addresses().empty());
  EXPECT_EQ(page_->frmSMSReport, nullptr);
}

TEST_F(HistoryTest, ThePickerHandsBackTheChosenSendOnOkOnly) {
  Seed({{u"demo", u"to a file", u"2026-03-09 10:00:00", 1, u"发送", u"C:\\sendlist\\x after.txt", 250},
        {u"demo", u"to one", u"2026-03-08 10:00:00", 1, u"发送", u"13912345678", 1}});
  // In picker mode the modal panel shows and the button panel hides. Next moves to the second,
  // older row, and btnSendClick ends the loop with that send.
  InsideModal([] {
    ASSERT_NE(frmSMSHistory, nullptr);
    EXPECT_TRUE(frmSMSHistory->pnlshowModal->Visible());
    EXPECT_FALSE(frmSMSHistory->pnlbutton1->Visible());
    EXPECT_EQ(frmSMSHistory->btnSend->Caption(), L"插入该发送记录的所有号码");
    frmSMSHistory->qryHistory->Next();
    frmSMSHistory->btnSendClick(nullptr);
  });
  const std::optional<TPickedSend> picked = PickSentHistory();
  // OK hands back the sendlist and listcount of the chosen row.
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->SendList, L"13912345678");
  EXPECT_EQ(picked->ListCount, 1);
  // After the pick, the form stays a dialog with no parent.
  EXPECT_EQ(frmSMSHistory->BorderStyle(), ui::TFormBorderStyle::bsDialog);
  EXPECT_EQ(frmSMSHistory->Parent(), nullptr);

  // The picker form is kept between calls, so the second pick runs on the same window.
  TfrmSMSHistory* picker = frmSMSHistory;
  InsideModal([] {
    frmSMSHistory->qryHistory->First();
    frmSMSHistory->btnSendClick(nullptr);
  });
  const std::optional<TPickedSend> again = PickSentHistory();
  EXPECT_EQ(frmSMSHistory, picker) << "one picker, reused";
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->SendList, L"C:\\sendlist\\x after.txt");
  EXPECT_EQ(again->ListCount, 250);

  // Closing with cancel gives no pick.
  InsideModal([] { frmSMSHistory->ModalResult = ui::mrCancel; });
  EXPECT_FALSE(PickSentHistory().has_value());
}

TEST_F(HistoryTest, TheHistoryWithItsSendsIsSavedAsAPicture) {
  // All three sends fall within the listed days, so RecordCount below is 3.
  Seed({{u"demo", u"尊敬的客户：您预订的房间已确认，入住时间为3月12日14点后，欢迎光临！退订回复TD", u"2026-03-09 10:15:20", 1,
         u"发送", u"..\\sendlist\\20260309101520123after.txt", 128, u"2026030910152012300001"},
        {u"demo", u"周末特惠：双人间八折，提前一天预订即可享受。", u"2026-03-08 09:00:05", 1, u"发送", u"13812345678", 1,
         u"2026030809000512300002"},
        {u"demo", u"您的订单已取消，如有疑问请致电前台。", u"2026-03-06 18:22:41", 1, u"发送", u"13987654321", 1,
         u"2026030618224112300003"}});
  Open();
  page_->SetBounds(0, 0, 1000, 420);
  page_->Show();
  testing_window::PumpFor(300);
  EXPECT_EQ(page_->qryHistory->RecordCount(), 3);
  testing_window::SaveWindowBitmap(page_->Handle(), "sent-history.bmp");
  std::ifstream saved("sent-history.bmp", std::ios::binary | std::ios::ate);
  // Only the saved file's size is checked: a bitmap of more than 100000 bytes.
  EXPECT_GT(static_cast<long long>(saved.tellg()), 100000);
}

}  // namespace
}  // namespace messaging
