// Receiving messages from the main window against the stand-in service: the
// status text, the rows stored, the message store page opened when anything
// came, offline ticks and the arming of the receive timer; nothing lost when
// the database refuses a message or the program stops between receiving
// and storing; a failed call told apart from an empty inbox.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "core/received/received_intake.h"
#include "core/received/received_raw.h"
#include "core/soap/envelope_writer.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/webinterface/web_interface.h"
#include "ui/seams/clock.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// Fixture that starts the main window against the service with the clock fixed. It reads
// smssendlist back to see what a receive stored. Restart keeps the program folder, so the
// database, spool, raw reply and logs all survive into the next start.
class ReceiveTest : public ProgramFolderTest {
 protected:
  ~ReceiveTest() override {
    delete frmMainForm;
    // The error_code overload keeps a failed removal from throwing inside the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_ / "test-files", ignored);
  }

  // Sets the login state after creation and before Show, so what Show does, including storing
  // anything left from an earlier run, sees it.
  TfrmMainForm* Start(bool online) {
    frmMainForm = app_->CreateForm<TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = online;
    frmMainForm->Show();
    return frmMainForm;
  }
  struct Row {
    std::u16string sender, text, committed, stored, type;
    int folder;
  };
  // Sorted by the quoted column so the rows come back in the order the tests list them.
  std::vector<Row> Rows() {
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(u"select * from smssendlist order by \"编号\"");
    q->Open();
    std::vector<Row> rows;
    for (; !q->Eof(); q->Next())
      rows.push_back({q->FieldByName(u"sendlist").AsString(), q->FieldByName(u"sendtext").AsString(),
                      q->FieldByName(u"committime").AsString(), q->FieldByName(u"sendtime").AsString(),
                      q->FieldByName(u"smstype").AsString(), q->FieldByName(u"smsfolder").AsInteger()});
    return rows;
  }
  // Panel 3 carries the receive status text.
  std::wstring StatusText() { return frmMainForm->staMain->Panel(3).Text; }
  int RowCount() {
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(u"select count(*) as n from smssendlist");
    q->Open();
    return q->FieldByName(u"n").AsInteger();
  }
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    for (const Row& row : Rows()) texts.push_back(row.text);
    return texts;
  }
  // The program ends and starts again on the same folder.
  void Restart(bool online) {
    delete frmMainForm;
    frmMainForm = nullptr;
    app_.reset();
    app_ = std::make_unique<ui::TApplication>();
    Start(online);
  }
  // A folder of the running test's own, emptied first: nothing an earlier
  // run left can stand in for what this one writes.
  std::filesystem::path OwnFolder() const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = root_ / "test-files" / test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Both files sit under the program's Log folder, where the next start looks for them.
  std::filesystem::path SpoolFile() const { return core::ReceivedSpoolFile(root_ / "Log"); }
  std::filesystem::path RawFile() const { return core::ReceivedRawFile(root_ / "Log"); }

  // Every status text and every stored time below reads 2026-03-04 05:06:07 because of this clock.
  ui::TClockOverride clock_{{2026, 3, 4, 5, 6, 7, 0}};
};

TEST_F(ReceiveTest, AHeaderOnlyReplyStoresNothingAndOpensNoPage) {
  TfrmMainForm* form = Start(true);
  // The first line is the header, so a reply of one line holds no messages.
  Canned("RecvSMS", "sender,sendtime,content");
  form->actRecSMS->Execute();
  EXPECT_NE(LastRequestLine(), "") << "the service was asked";
  EXPECT_EQ(StatusText(), L"没有接收到任何信息!");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
}

TEST_F(ReceiveTest, ThreeRecordsBecomeThreeWholeRowsAndThePageOpensOnThem) {
  TfrmMainForm* form = Start(true);
  // The text is everything after the second comma, commas and quotes included. So "…,,," stores
  // ",,". The record's time becomes committime, the clock becomes sendtime, and each row goes to
  // folder 1.
  Canned("RecvSMS",
         "sender,sendtime,content\n"
         "13800000001,2026-03-04 01:02:03,你好,明天见\n"
         "13800000002,2026-03-04 02:00:00,It's \"quoted\", isn't it?\n"
         "13800000003,2026-03-03 23:59:59,,,\n");
  form->actRecSMS->Execute();
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信3条");
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const Row expected[] = {
      {u"13800000001", u"你好,明天见", u"2026-03-04 01:02:03", u"2026-03-04 05:06:07", u"接收", 1},
      {u"13800000002", u"It's \"quoted\", isn't it?", u"2026-03-04 02:00:00", u"2026-03-04 05:06:07", u"接收", 1},
      {u"13800000003", u",,", u"2026-03-03 23:59:59", u"2026-03-04 05:06:07", u"接收", 1},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].sender, expected[i].sender);
    EXPECT_EQ(rows[i].text, expected[i].text);
    EXPECT_EQ(rows[i].committed, expected[i].committed);
    EXPECT_EQ(rows[i].stored, expected[i].stored);
    EXPECT_EQ(rows[i].type, expected[i].type);
    EXPECT_EQ(rows[i].folder, expected[i].folder);
  }
  // The message store page is open in the client panel on the received folder.
  messaging::TfrmRecSMSHistory* page = messaging::frmRecSMSHistory;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Parent(), form->pnlMain);
  EXPECT_EQ(form->pnlMain->Controls(form->pnlMain->ControlCount() - 1), page);
  EXPECT_EQ(page->qryHistory->RecordCount(), 3);

  // A second poll with news while the page is open lists them there.
  Canned("RecvSMS", "h\n13800000004,2026-03-04 05:00:00,后来的\n");
  form->actRecSMS->Execute();
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信1条");
  EXPECT_EQ(messaging::frmRecSMSHistory, page);
  EXPECT_EQ(page->qryHistory->RecordCount(), 4);
}

TEST_F(ReceiveTest, AMalformedRecordInTheMiddleIsKeptLoggedAndTheOthersStored) {
  TfrmMainForm* form = Start(true);
  // The middle record's time cannot be read. The record is still stored, with an empty committime,
  // and also written to the log.
  Canned("RecvSMS",
         "h\n"
         "13800000001,2026-03-04 01:02:03,first\n"
         "13800000002,not a time,middle\n"
         "13800000003,2026-03-04 03:00:00,last\n");
  form->actRecSMS->Execute();
  EXPECT_TRUE(boxes_->Calls().empty()) << "no error ends the run";
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信3条");
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].sender, u"13800000002");
  EXPECT_EQ(rows[1].text, u"middle");
  EXPECT_EQ(rows[1].committed, u"") << "no send time could be read";
  EXPECT_EQ(rows[2].text, u"last");
  EXPECT_NE(ReadLogs().find(u"not a time"), std::u16string::npos) << "the record is logged";
}

TEST_F(ReceiveTest, OfflineTicksPassQuietlyAndOnlyTheActionShowsTheBox) {
  WriteConfig(u"[Application]\r\nAutoRecSMS=1\r\n");
  TfrmMainForm* form = Start(false);
  ASSERT_TRUE(form->timRec->Enabled());
  // Ticks called directly while offline send no request, show no box, and leave the timer running.
  for (int i = 0; i < 3; ++i) form->timRecTimer(form->timRec);
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(LastRequestLine(), "") << "no request while offline";
  EXPECT_TRUE(form->timRec->Enabled()) << "the timer keeps running for when the program is online again";

  form->actRecSMS->Execute();
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  // Only the explicit action tells the user they are offline.
  EXPECT_EQ(boxes_->Calls()[0].Text, shared::kOfflineText);
  EXPECT_EQ(LastRequestLine(), "");
  EXPECT_EQ(StatusText(), L"没有接收到任何信息!");
  EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
}

TEST_F(ReceiveTest, TheTimerRunsOnlyWhileSwitchedOnWithAPositiveInterval) {
  WriteConfig(u"[Application]\r\nAutoRecSMS=1\r\n");
  TfrmMainForm* form = Start(true);
  EXPECT_TRUE(form->timRec->Enabled()) << "switched on at start-up";
  EXPECT_EQ(form->timRec->Interval(), 60u * 1000u) << "the start-up default interval";

  struct Case {
    int autoRec, interval;
    bool enabled;
    unsigned intervalMs;
  };
  // Fields are AutoRecSMS, interval in seconds, expected enabled state and interval in ms. Only
  // AutoRecSMS 1 with a positive interval arms the timer, at seconds × 1000, so 10 gives 10000. A
  // value of 0, -5, or AutoRecSMS 0 or 2 leaves it off.
  const Case cases[] = {
      {1, 10, true, 10000}, {1, 900, true, 900000}, {0, 30, false, 0}, {1, 0, false, 0}, {1, -5, false, 0},
      {2, 30, false, 0},
  };
  for (const Case& c : cases) {
    // Packs a case into one number: 1*10000+10 gives 10010, and 1*10000-5 gives 9995.
    SCOPED_TRACE(c.autoRec * 10000 + c.interval);
    core::gParam.AutoRecSMS = c.autoRec;
    core::gParam.AutoRecInterval = c.interval;
    form->ArmReceiveTimer();
    EXPECT_EQ(form->timRec->Enabled(), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(form->timRec->Interval(), c.intervalMs);
    }
  }

  // Switched off while running: the next tick stops it without asking the service.
  core::gParam.AutoRecSMS = 1;
  core::gParam.AutoRecInterval = 15;
  form->ArmReceiveTimer();
  ASSERT_TRUE(form->timRec->Enabled());
  // Switching off takes effect on the next tick, which disables the timer itself and sends no
  // request.
  core::gParam.AutoRecSMS = 0;
  form->timRecTimer(form->timRec);
  EXPECT_FALSE(form->timRec->Enabled());
  EXPECT_EQ(standin_.LastRequest().body.find("RecvSMS"), std::string::npos) << "the service was not asked";

  // Switched on: a tick receives.
  core::gParam.AutoRecSMS = 1;
  form->ArmReceiveTimer();
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,tick\n");
  form->timRecTimer(form->timRec);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信1条");
}

// The interval defaults to 60 seconds even when auto-receive is off, which matches the 60 × 1000
// ms seen once it is switched on.
TEST_F(ReceiveTest, WithoutAutoReceiveTheTimerStaysOff) {
  TfrmMainForm* form = Start(true);
  EXPECT_FALSE(form->timRec->Enabled());
  EXPECT_EQ(core::gParam.AutoRecInterval, 60) << "the default is there for when it is switched on";
}

TEST_F(ReceiveTest, AReplyWhoseStoringFailsHalfwayLeavesEveryMessageInTheTableOrTheLog) {
  TfrmMainForm* form = Start(true);
  // The trigger makes the insert of any text starting with the given prefix fail, so exactly the
  // middle record is refused.
  core::db::dmData->conData->ExecuteScript(
      u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext LIKE '拒绝%' "
      u"BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Canned("RecvSMS",
         "h\n"
         "13800000001,2026-03-04 01:02:03,first\n"
         "13800000002,2026-03-04 02:00:00,拒绝,这一条\n"
         "13800000003,2026-03-04 03:00:00,last\n");
  form->actRecSMS->Execute();
  EXPECT_TRUE(boxes_->Calls().empty()) << "the others are stored without an error";
  // The refused record is written to the log in its original form, and the status counts it apart
  // from the 2 that were stored. Nothing is left in the spool.
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"last"}));
  EXPECT_NE(ReadLogs().find(u"13800000002,2026-03-04 02:00:00,拒绝,这一条"), std::u16string::npos)
      << "the refused message is in the log as it came";
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信2条，另有1条未能存入数据库，已记入日志");
  EXPECT_FALSE(std::filesystem::exists(SpoolFile())) << "every message is in the table or the log";
  ASSERT_NE(messaging::frmRecSMSHistory, nullptr);
}

TEST_F(ReceiveTest, ASpoolLeftByAProgramStoppedBeforeStoringIsStoredAtTheNextStart) {
  // What a program killed between receiving and storing leaves behind.
  core::WriteReceivedSpool(SpoolFile(), {u"demo",
                                         u"2026-03-04 04:00:00",
                                         {u"13800000001,2026-03-04 01:02:03,kept",
                                          u"13800000002,2026-03-04 02:00:00,also kept"}});
  Start(true);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, u"kept");
  EXPECT_EQ(rows[1].text, u"also kept");
  EXPECT_EQ(rows[1].sender, u"13800000002");
  EXPECT_EQ(rows[1].committed, u"2026-03-04 02:00:00");
  // The stored time is the receive time kept in the spool, 04:00:00, not the clock.
  EXPECT_EQ(rows[1].stored, u"2026-03-04 04:00:00") << "received then";
  EXPECT_EQ(rows[1].folder, 1);
  EXPECT_EQ(rows[1].type, u"接收");
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信2条");
  // Storing the spool sends no RecvSMS request.
  EXPECT_EQ(standin_.RequestLogText().find("RecvSMS"), std::string::npos) << "storing asks no service";
}

TEST_F(ReceiveTest, AStoreStoppedAfterTheSpoolIsWrittenIsFinishedByTheNextStart) {
  TfrmMainForm* form = Start(true);
  // The database takes nothing: the store step stops with the spool written.
  core::db::dmData->conData->ExecuteScript(u"PRAGMA query_only=ON");
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,first\n13800000002,2026-03-04 02:00:00,second\n");
  form->actRecSMS->Execute();
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_NE(boxes_->Calls()[0].Text.find(L"接收到的短信暂未存入数据库"), std::wstring::npos);
  EXPECT_TRUE(std::filesystem::exists(SpoolFile()));

  // A poll while the database still refuses does not ask the service for more.
  Canned("RecvSMS", "h\n13800000003,2026-03-04 03:00:00,third\n");
  // Remembers the length of the request log, so an unchanged length proves no new request was
  // made.
  const std::size_t requests = standin_.RequestLogText().size();
  form->actRecSMS->Execute();
  EXPECT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(standin_.RequestLogText().size(), requests);

  // The new start stores the spool left behind, then removes it.
  Restart(true);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));

  // The next poll stores what the service kept meanwhile, once.
  frmMainForm->actRecSMS->Execute();
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"second", u"third"}));
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信1条");
}

TEST_F(ReceiveTest, AReplyStoppedOnceItsBytesAreOnDiskIsStoredWholeAtTheNextStart) {
  TfrmMainForm* form = Start(true);
  Canned("RecvSMS",
         "h\n13800000001,2026-03-04 01:02:03,first\n13800000002,2026-03-04 02:00:00,second\n"
         "13800000003,2026-03-04 03:00:00,third\n");
  // What a program killed at that moment leaves: the raw reply, no spool,
  // no rows.
  const std::filesystem::path left = OwnFolder() / "left.raw";
  // Called once the raw reply is on disk and before it is decoded. The copy taken here is exactly
  // what a program stopped at that point leaves behind.
  form->OnReplyOnDisk = [&] {
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
    std::filesystem::copy_file(RawFile(), left);
  };
  form->actRecSMS->Execute();
  ASSERT_TRUE(std::filesystem::exists(left)) << "the reply was on disk before it was decoded";
  // Removes this run's rows and puts the copied raw reply back, so after the restart only the raw
  // file can supply rows.
  core::db::dmData->conData->ExecuteScript(u"delete from smssendlist");
  std::filesystem::copy_file(left, RawFile(), std::filesystem::copy_options::overwrite_existing);

  Restart(true);
  ASSERT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"second", u"third"}));
  // The stored time is the time of the first receive, which the fixed clock makes 05:06:07.
  EXPECT_EQ(Rows()[2].stored, u"2026-03-04 05:06:07") << "received then";
  EXPECT_FALSE(std::filesystem::exists(RawFile()));
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信3条");
  EXPECT_TRUE(boxes_->Calls().empty());

  // Nothing of it comes again with the next poll.
  Canned("RecvSMS", "h\n");
  frmMainForm->actRecSMS->Execute();
  EXPECT_EQ(Texts().size(), 3u);
}

// The canned reply of `count` messages "sender,time,text", the text `text`
// followed by the message's number; and the texts stored for them.
std::string Inbox(int count, const std::string& text) {
  std::string lines = "sender,sendtime,content";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(100000 + i);
    lines += "\n13800" + n + ",2026-03-04 01:02:03," + text + n;
  }
  return lines;
}

TEST_F(ReceiveTest, AnInboxLargerThanAReplyHeldWholeIsStoredWhole) {
  TfrmMainForm* form = Start(true);
  // 60,000 messages of 80 characters: a reply of over 17 MB.
  std::string text;
  // 74 characters followed by the six digits gives 80-character texts.
  for (int i = 0; i < 74; ++i) text += "信";
  Canned("RecvSMS", Inbox(60000, text));
  form->actRecSMS->Execute();
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信60000条");
  ASSERT_EQ(RowCount(), 60000);
  auto last = std::make_unique<core::db::TADOQuery>(nullptr);
  last->SetConnection(core::db::dmData->conData);
  last->SetSQL(u"select sendlist,sendtext from smssendlist order by \"编号\" desc limit 1");
  last->Open();
  // The last row is i=59999.
  EXPECT_EQ(last->FieldByName(u"sendlist").AsString(), u"13800159999");
  EXPECT_EQ(last->FieldByName(u"sendtext").AsString(), base::text::FromUtf8(text + "159999"));
  EXPECT_FALSE(std::filesystem::exists(RawFile()));
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
}

TEST_F(ReceiveTest, AReplyCutOnTheWireKeepsItsWholeMessagesAndSaysWhatTheServiceNoLongerHolds) {
  TfrmMainForm* form = Start(true);
  const std::string inbox = Inbox(2000, "cut ");
  Canned("RecvSMS", inbox);
  // The bytes the service sends, of which the stand-in sends the first half.
  core::soap::StringArray sent;
  // Splits the inbox at '\n' the way the reply carries it. The last line has no '\n', so substr
  // runs to the end and the loop stops.
  for (std::size_t at = 0;;) {
    const std::size_t end = inbox.find('\n', at);
    sent.push_back(base::text::FromUtf8(inbox.substr(at, end - at)));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  const std::string body = core::soap::WriteReply(core::soap::Operation::RecvSMS, sent);
  const std::string half = body.substr(0, body.size() / 2);
  std::size_t whole = 0;
  // Counts the items closed within the first half of the body. Each closed item is a record that
  // arrived whole.
  for (std::size_t at = half.find("</item>"); at != std::string::npos; at = half.find("</item>", at + 1)) ++whole;
  const int kept = static_cast<int>(whole) - 1;  // the header is no message
  ASSERT_GT(kept, 100);
  // Has the service send only the first half of the body.
  standin_.Control("fault?mode=truncated");
  form->actRecSMS->Execute();

  EXPECT_EQ(RowCount(), kept);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  const std::wstring box = boxes_->Calls()[0].Text;
  // The box gives both the announced total and the number actually stored, and says the service no
  // longer holds the rest.
  EXPECT_NE(box.find(L"2000条"), std::wstring::npos) << "what the reply announced: " << base::text::ToUtf8(base::text::FromWide(box));
  EXPECT_NE(box.find(L"已存入" + std::to_wstring(kept) + L"条"), std::wstring::npos) << "what was stored";
  EXPECT_NE(box.find(L"服务器已不再保存"), std::wstring::npos) << "the rest are gone from the service";
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信" + std::to_wstring(kept) + L"条");
  EXPECT_EQ(ReadLogs().find(u"无法连接服务器"), std::u16string::npos) << "the connection was made";
  EXPECT_NE(ReadLogs().find(u"与服务器的连接中断"), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(RawFile()));
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));

  // Cut before any whole message: the status bar says the reply broke off.
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,only\n");
  form->actRecSMS->Execute();
  const std::wstring status = StatusText();
  EXPECT_EQ(status.rfind(L"2026-03-04 05:06:07接收短信失败：与服务器的连接中断：", 0), 0u)
      << base::text::ToUtf8(base::text::FromWide(status));
  EXPECT_EQ(status.find(L"无法连接服务器"), std::wstring::npos);
  EXPECT_EQ(RowCount(), kept);
  // Returns the service to normal replies for any later test.
  standin_.Control("recover");
}

TEST_F(ReceiveTest, AReplyWhoseDecodingStopsAtOnceIsStoredWholeFromTheDisk) {
  TfrmMainForm* form = Start(true);
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,first\n13800000002,2026-03-04 02:00:00,second\n");
  // Decoding fails at once. The records are still stored from the raw file within the same run,
  // with no box.
  form->OnReplyOnDisk = [] { throw std::runtime_error("decoding stopped"); };
  form->actRecSMS->Execute();
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_FALSE(std::filesystem::exists(RawFile()));
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
  EXPECT_TRUE(boxes_->Calls().empty());
  // After a restart nothing is stored a second time.
  Restart(true);
  EXPECT_EQ(Texts().size(), 2u) << "nothing stored twice";
}

TEST_F(ReceiveTest, ASpoolCutShortSaysInABoxHowManyCannotBeReadAndWhereItIs) {
  const std::string whole = core::EncodeReceivedSpool(
      {u"demo",
       u"2026-03-04 04:00:00",
       {u"13800000001,2026-03-04 01:02:03,one", u"13800000002,2026-03-04 02:00:00,two",
        u"13800000003,2026-03-04 03:00:00,three", u"13800000004,2026-03-04 03:30:00,four"}});
  std::filesystem::create_directories(SpoolFile().parent_path());
  // Cut inside the third record: two are readable of the four handed over.
  const std::size_t cut = whole.find("three") - 10;
  std::ofstream(SpoolFile(), std::ios::binary) << whole.substr(0, cut);
  Start(true);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"one", u"two"}));
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  const std::wstring box = boxes_->Calls()[0].Text;
  EXPECT_NE(box.find(L"2条"), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(box));
  // The damaged spool is moved aside under a ".damaged" suffix, and the box names that file.
  const std::filesystem::path aside = SpoolFile().wstring() + L".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_NE(box.find(aside.filename().wstring()), std::wstring::npos) << "where the damaged file is";
}

// painted(): whether the main window is on screen with nothing left to
// paint, as the database sees it while a row goes in.
void Painted(sqlite3_context* context, int, sqlite3_value**) {
  const HWND window = frmMainForm ? frmMainForm->Handle() : nullptr;
  // Returns 1 when the window exists, is visible, and GetUpdateRect reports no region still
  // waiting to be painted.
  sqlite3_result_int(context, window && IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE));
}
int AddPainted(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  // Has the form of an SQLite auto-extension entry point. It registers painted() with no arguments
  // on each connection it is run for.
  return sqlite3_create_function(db, "painted", 0, SQLITE_UTF8, nullptr, Painted, nullptr, nullptr);
}

TEST_F(ReceiveTest, WhatAnEarlierRunLeftIsStoredOnlyOnceTheWindowIsPainted) {
  // Applies to every connection opened from now on, including the one Restart opens. It is
  // cancelled once that connection exists.
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(AddPainted));
  Start(true);
  // Records painted() for each row stored, so the test can later see whether the window was
  // painted at the moment of storing.
  core::db::dmData->conData->ExecuteScript(
      u"CREATE TABLE seen (painted INTEGER); CREATE TRIGGER watch AFTER INSERT ON smssendlist "
      u"BEGIN INSERT INTO seen VALUES (painted()); END;");
  // What a run killed before storing leaves; the next start stores it.
  core::WriteReceivedSpool(SpoolFile(), {u"demo", u"2026-03-04 04:00:00", {u"13800000001,2026-03-04 01:02:03,kept"}});
  Restart(true);
  sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(AddPainted));
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"kept"});
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select painted from seen");
  q->Open();
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName(u"painted").AsInteger(), 1) << "the window was on screen and painted when it was stored";
}

TEST_F(ReceiveTest, ASpoolCutWhileItsWholeRawReplyIsThereLosesNothingAndWarnsOfNothing) {
  // Killed while the spool was being written from a reply already whole on disk.
  const std::vector<std::u16string> records{u"13800000001,2026-03-04 01:02:03,one",
                                            u"13800000002,2026-03-04 02:00:00,two",
                                            u"13800000003,2026-03-04 03:00:00,three"};
  // Writes a whole raw reply, then cuts the spool at "two". The whole raw reply must win over the
  // cut spool, so nothing is lost and no warning is shown.
  core::TRawReplyWriter raw(RawFile(), u"demo", u"2026-03-04 04:00:00");
  core::soap::StringArray reply{u"sender,sendtime,content"};
  reply.insert(reply.end(), records.begin(), records.end());
  raw.Add(core::soap::WriteReply(core::soap::Operation::RecvSMS, reply));
  raw.Add({});
  const std::string spool = core::EncodeReceivedSpool({u"demo", u"2026-03-04 04:00:00", records});
  std::ofstream(SpoolFile(), std::ios::binary) << spool.substr(0, spool.find("two"));
  Start(true);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"one", u"two", u"three"}));
  EXPECT_TRUE(boxes_->Calls().empty()) << "nothing was lost";
  EXPECT_FALSE(std::filesystem::exists(RawFile()));
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
}

TEST_F(ReceiveTest, ASendCutShortIsShownAtTheNextStartWithItsNumbersAndNotSentAgain) {
  // What a send killed while two batches of one number were with the
  // service, with one more never handed over, leaves: their pending rows.
  Start(true);
  // Three pending rows of one batch. The first two have a committime, meaning they were with the
  // service. The third has none, meaning it was never handed over.
  core::db::dmData->conData->ExecuteScript(
      u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,"
      u"smsfolder,sendstatus) values "
      u"('demo','13900000001','hello','2026-03-04 05:00:00','',1,'2026-03-04 05:00:01','2026030405000000001',4,0),"
      u"('demo','13900000002','hello','2026-03-04 05:00:00','',1,'2026-03-04 05:00:01','2026030405000000001',4,0),"
      u"('demo','13900000003','hello','2026-03-04 05:00:00','',1,NULL,'2026030405000000001',4,0);");
  // A spreadsheet row waiting to be sent is none of it.
  core::db::dmData->conData->ExecuteScript(
      u"insert into smssendlist (loginid,sendlist,sendtext,listcount,smsfolder,sendstatus) "
      u"values ('demo','13900000009','from the sheet',1,4,0);");
  // Later searches start at this offset, so only requests made after the restart count.
  const std::size_t requests = standin_.RequestLogText().size();
  Restart(true);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  const std::wstring box = boxes_->Calls()[0].Text;
  EXPECT_NE(box.find(L"2个号码"), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(box));
  EXPECT_NE(box.find(L"待发送"), std::wstring::npos);
  EXPECT_NE(box.find(L"“结果未知”"), std::wstring::npos) << "the mark to look for there";
  EXPECT_NE(box.find(L"1个号码未发送"), std::wstring::npos);
  std::vector<std::tuple<std::u16string, int, std::u16string>> rows;
  for (const Row& r : Rows()) rows.emplace_back(r.sender, r.folder, r.type);
  // The two rows that were with the service stay in folder 4 and are marked. The untried row moves
  // to folder 3. The sheet row is left unchanged.
  EXPECT_EQ(rows, (std::vector<std::tuple<std::u16string, int, std::u16string>>{{u"13900000001", 4, u"结果未知"},
                                                                               {u"13900000002", 4, u"结果未知"},
                                                                               {u"13900000003", 3, u"发送"},
                                                                               {u"13900000009", 4, u"发送"}}))
      << "the batches with the service stay waiting, marked; the untried one failed, the sheet's row untouched";
  EXPECT_EQ(standin_.RequestLogText().find("SendSMS", requests), std::string::npos) << "nothing sent again";

  // The marked rows remain, so the next start shows the box again.
  Restart(true);
  EXPECT_EQ(boxes_->Calls().size(), 2u) << "still shown at the next start";
}

TEST_F(ReceiveTest, ARefusedMessageTheLogCannotTakeStaysSpooledAndNothingMoreIsFetched) {
  TfrmMainForm* form = Start(true);
  core::db::dmData->conData->ExecuteScript(
      u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext LIKE '拒绝%' "
      u"BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // Today's log file cannot be written: a folder has its name.
  const std::filesystem::path logFile = root_ / "Log" / core::TLogMgr::FileNameFor(base::text::NowLocal());
  std::filesystem::remove(logFile);
  std::filesystem::create_directory(logFile);
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,first\n13800000002,2026-03-04 02:00:00,拒绝\n");
  form->actRecSMS->Execute();
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first"}));
  // The status no longer claims the refused record is in the log, and it stays in the spool.
  EXPECT_EQ(StatusText(), L"2026-03-04 05:06:07接收到短信1条，另有1条未能存入数据库") << "not said to be in the log";
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_NE(boxes_->Calls()[0].Text.find(L"未能记入日志"), std::wstring::npos);
  EXPECT_TRUE(std::filesystem::exists(SpoolFile()));

  // While it stays, the service keeps what it has.
  Canned("RecvSMS", "h\n13800000003,2026-03-04 03:00:00,third\n");
  const std::size_t requests = standin_.RequestLogText().size();
  // While the spool is still there the poll makes no request, which leaves the service holding the
  // third message.
  form->actRecSMS->Execute();
  EXPECT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(standin_.RequestLogText().size(), requests);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first"})) << "nothing stored twice";

  // Once the log takes it, the spool goes and receiving goes on.
  std::filesystem::remove(logFile);
  form->actRecSMS->Execute();
  EXPECT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_NE(ReadLogs().find(u"13800000002,2026-03-04 02:00:00,拒绝"), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(SpoolFile()));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"third"}));
}

TEST_F(ReceiveTest, WhileTheErrorBoxIsUpTheTimerDoesNotPollAgain) {
  WriteConfig(u"[Application]\r\nAutoRecSMS=1\r\n");
  TfrmMainForm* form = Start(true);
  core::db::dmData->conData->ExecuteScript(u"PRAGMA query_only=ON");
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,first\n");
  int boxes = 0;
  // The handler stands in for the box's modal loop. During the first box it fires three ticks,
  // which must not raise further boxes.
  app_->OnException = [&](base::TComponent*, const std::exception&) {
    // The timer keeps firing inside the box's modal loop.
    if (++boxes == 1)
      for (int i = 0; i < 3; ++i) form->timRecTimer(form->timRec);
  };
  // query_only makes storing fail, so this tick reports an error through OnException.
  form->timRecTimer(form->timRec);
  EXPECT_EQ(boxes, 1) << "one box, none stacked over it";
  EXPECT_TRUE(form->timRec->Enabled());
  // Once it is closed, the next tick runs again.
  form->timRecTimer(form->timRec);
  EXPECT_EQ(boxes, 2);
  app_->OnException = nullptr;
}

// A spreadsheet import holds the shared connection's transaction across its
// checkpoints, where the window's messages (and so the timer) run: a tick
// there waits for the next one rather than asking the service for messages
// it could not store in a transaction of its own.
TEST_F(ReceiveTest, ATickWhileAnImportHoldsTheTransactionWaitsForTheNextOne) {
  WriteConfig(u"[Application]\r\nAutoRecSMS=1\r\n");
  TfrmMainForm* form = Start(true);
  Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,later\n");
  int boxes = 0;
  app_->OnException = [&](base::TComponent*, const std::exception&) { ++boxes; };
  // While the shared connection holds this transaction a tick sends no request. Once it is
  // committed the next tick receives.
  core::db::dmData->conData->BeginTrans();
  form->timRecTimer(form->timRec);
  EXPECT_EQ(standin_.LastRequest().body.find("RecvSMS"), std::string::npos) << "the service was not asked";
  EXPECT_EQ(boxes, 0);
  core::db::dmData->conData->CommitTrans();
  form->timRecTimer(form->timRec);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"later"}) << "the next tick receives";
  app_->OnException = nullptr;
}

TEST_F(ReceiveTest, AFailedReceiveSaysWhyInsteadOfReportingAnEmptyInbox) {
  const std::wstring unreachable = L"http://127.0.0.1:" + std::to_wstring(testing_standin::UnusedPort()) +
                                   L"/smsservice/services/SmsWebService";
  const struct {
    const char* name;
    std::wstring reason;  // part of the status text
    std::function<void()> breakIt;
  } cases[] = {
      {"HTTP 500", L"HTTP 500", [&] { standin_.Control("fault?mode=http500"); }},
      {"unreachable", L"无法连接服务器：",
       [&] { WriteConfig(u"[URL]\r\nsms=" + base::text::FromWide(unreachable) + u"\r\n", false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canned("RecvSMS", "h\n13800000001,2026-03-04 01:02:03,first\n");
    c.breakIt();
    // The restart makes the new config, or the service fault, apply to the next receive.
    Restart(true);
    frmMainForm->actRecSMS->Execute();
    const std::wstring status = StatusText();
    EXPECT_EQ(status.rfind(L"2026-03-04 05:06:07接收短信失败：", 0), 0u)
        << base::text::ToUtf8(base::text::FromWide(status));
    EXPECT_NE(status.find(c.reason), std::wstring::npos);
    // The first 19 characters are the timestamp "2026-03-04 05:06:07" (10 + 1 + 8). The rest of
    // the status text must also be in the log.
    EXPECT_NE(ReadLogs().find(base::text::FromWide(status.substr(19))), std::u16string::npos) << "and in the log";
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
    EXPECT_TRUE(boxes_->Calls().empty()) << "said on the status bar, not in a box";
    // Clears the fault before the next case.
    standin_.Control("recover");
  }
}

}  // namespace
}  // namespace mainwindow
