// The sent-folder row of a single message: every text stored as it is.
#include <gtest/gtest.h>

#include <memory>

#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/webinterface/single_sms_record.h"
#include "support/temp_folder.h"

namespace {

using namespace core;

// Each test gets a freshly created database file in its own temporary folder, so rows left by one
// test never reach another.
class SingleSMSRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::u16string file = (dir_ / "data.mdb").u16string();
    // The file must exist with its tables before Open is called on it.
    core::db::CreateDeliveredDatabase(file);
    con_ = std::make_unique<core::db::TADOConnection>(nullptr);
    con_->Open(file);
  }
  // Releasing the connection in TearDown closes the database file before the fixture's members,
  // dir_ among them, are destroyed.
  void TearDown() override { con_.reset(); }

  testing_support::TempFolder dir_;
  std::unique_ptr<core::db::TADOConnection> con_;
};

// The time carries milliseconds, but the expected columns show it only to the second, so the
// fraction is dropped when the row is written.
const base::text::TDateTime kNow = base::text::EncodeDateTime({2024, 5, 6, 7, 8, 9, 500});

TEST_F(SingleSMSRecordTest, TextWithQuotesAndLineBreaksIsStoredAsItIs) {
  // The text mixes quotes, a statement terminator, a comment marker and a CR LF line break, so any
  // quoting fault in the insert would show as a changed text or a failed insert.
  const TSingleSMS sms{u"boss", u"13800000001", u"It's 王's room'); drop table smssendlist; --\r\n第二行",
                       u"2024-05-07 08:00:00", u"20240506070809500"};
  InsertSingleSMS(*con_, sms, kNow);

  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(con_.get());
  q->SetSQL(u"select loginid, sendlist, sendtext, sendtime, schetime, listcount, committime, sequence, smsfolder, "
            u"sendstatus, smstype from smssendlist");
  q->Open();
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName(u"loginid").AsString(), sms.LoginId);
  EXPECT_EQ(q->FieldByName(u"sendlist").AsString(), sms.SendList);
  EXPECT_EQ(q->FieldByName(u"sendtext").AsString(), sms.SendText);
  // sendtime and committime both come from the now argument; the record's SchTime goes to schetime
  // unchanged.
  EXPECT_EQ(q->FieldByName(u"sendtime").AsString(), u"2024-05-06 07:08:09");
  EXPECT_EQ(q->FieldByName(u"committime").AsString(), u"2024-05-06 07:08:09");
  EXPECT_EQ(q->FieldByName(u"schetime").AsString(), sms.SchTime);
  EXPECT_EQ(q->FieldByName(u"listcount").AsInteger(), 1);
  EXPECT_EQ(q->FieldByName(u"sequence").AsString(), sms.Sequence);
  EXPECT_EQ(q->FieldByName(u"smsfolder").AsInteger(), 2) << "the sent folder";
  EXPECT_EQ(q->FieldByName(u"sendstatus").AsInteger(), 1) << "accepted";
  // smstype is not among the inserted columns, so its value comes from the table's column default.
  EXPECT_EQ(q->FieldByName(u"smstype").AsString(), u"发送") << "the column default still applies";
}

TEST_F(SingleSMSRecordTest, LogTextShowsTheValuesInTheStatement) {
  const TSingleSMS sms{u"u", u"13800000001", u"订房确认", u"", u"seq1"};
  // The values are written into the statement in quotes; listcount, smsfolder and sendstatus are
  // literals and smstype is absent.
  EXPECT_EQ(SingleSMSLogText(sms, kNow),
            u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,"
            u"smsfolder,sendstatus) values('u','13800000001','订房确认','2024-05-06 07:08:09','',1,"
            u"'2024-05-06 07:08:09','seq1',2,1)");
}

TEST_F(SingleSMSRecordTest, DatabaseErrorsReachTheCaller) {
  // With the table gone the insert fails inside the database, and that failure must come out as an
  // exception, not be swallowed.
  con_->ExecuteScript(u"drop table smssendlist");
  EXPECT_ANY_THROW(InsertSingleSMS(*con_, TSingleSMS{u"u", u"1", u"t", u"", u"s"}, kNow));
}

}  // namespace
