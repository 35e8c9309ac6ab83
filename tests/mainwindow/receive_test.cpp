// Receiving messages from the main window against the stand-in service: the
// status text, the rows stored, the message store page opened when anything
// came, offline ticks and the arming of the receive timer.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/webinterface/web_interface.h"
#include "ui/seams/clock.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

class ReceiveTest : public ProgramFolderTest {
 protected:
  ~ReceiveTest() override { delete frmMainForm; }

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
  std::vector<Row> Rows() {
    auto q = std::make_unique<db::TADOQuery>(nullptr);
    q->SetConnection(db::dmData->conData);
    q->SetSQL(u"select * from smssendlist order by \"编号\"");
    q->Open();
    std::vector<Row> rows;
    for (; !q->Eof(); q->Next())
      rows.push_back({q->FieldByName(u"sendlist").AsString(), q->FieldByName(u"sendtext").AsString(),
                      q->FieldByName(u"committime").AsString(), q->FieldByName(u"sendtime").AsString(),
                      q->FieldByName(u"smstype").AsString(), q->FieldByName(u"smsfolder").AsInteger()});
    return rows;
  }
  std::wstring StatusText() { return frmMainForm->staMain->Panel(3).Text; }

  ui::TClockOverride clock_{{2026, 3, 4, 5, 6, 7, 0}};
};

TEST_F(ReceiveTest, AHeaderOnlyReplyStoresNothingAndOpensNoPage) {
  TfrmMainForm* form = Start(true);
  Canned("RecvSMS", "sender,sendtime,content");
  form->actRecSMS->Execute();
  EXPECT_NE(LastRequestLine(), "") << "the service was asked";
  EXPECT_EQ(StatusText(), L"没有接收到任何信息!");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
}

TEST_F(ReceiveTest, ThreeRecordsBecomeThreeWholeRowsAndThePageOpensOnThem) {
  TfrmMainForm* form = Start(true);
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
  for (int i = 0; i < 3; ++i) form->timRecTimer(form->timRec);
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(LastRequestLine(), "") << "no request while offline";
  EXPECT_TRUE(form->timRec->Enabled()) << "the timer keeps running for when the program is online again";

  form->actRecSMS->Execute();
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, core::kOfflineText);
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
  const Case cases[] = {
      {1, 10, true, 10000}, {1, 900, true, 900000}, {0, 30, false, 0}, {1, 0, false, 0}, {1, -5, false, 0},
      {2, 30, false, 0},
  };
  for (const Case& c : cases) {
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

TEST_F(ReceiveTest, WithoutAutoReceiveTheTimerStaysOff) {
  TfrmMainForm* form = Start(true);
  EXPECT_FALSE(form->timRec->Enabled());
  EXPECT_EQ(core::gParam.AutoRecInterval, 60) << "the default is there for when it is switched on";
}

}  // namespace
}  // namespace mainwindow
