// Received records: split at the first two commas only, stored whole in the
// received folder, one transaction per reply, nothing lost to a bad record.
#include <gtest/gtest.h>

#include <memory>

#include "base/text/encoding.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"
#include "core/received/received_sms.h"

namespace {

using namespace core;

TEST(SplitReceivedRecord, FieldsAtTheFirstTwoCommasOnly) {
  struct Case {
    const char16_t* record;
    const char16_t* sender;
    const char16_t* timeText;
    const char16_t* text;
    bool timeRead;
  };
  const Case cases[] = {
      {u"13800000001,2024-05-06 07:08:09,你好", u"13800000001", u"2024-05-06 07:08:09", u"你好", true},
      {u"13800000001,2024-05-06 07:08:09,a,b,,c", u"13800000001", u"2024-05-06 07:08:09", u"a,b,,c", true},
      {u"13800000001,2024-05-06 07:08:09,", u"13800000001", u"2024-05-06 07:08:09", u"", true},
      {u",2024-05-06 07:08:09,text", u"", u"2024-05-06 07:08:09", u"text", true},
      // Not readable: kept with what can be read.
      {u"13800000001,yesterday,text, more", u"13800000001", u"yesterday", u"text, more", false},
      {u"13800000001,,text", u"13800000001", u"", u"text", false},
      {u"no comma at all", u"", u"", u"no comma at all", false},
      {u"13800000001,only one comma", u"13800000001", u"", u"only one comma", false},
      {u"", u"", u"", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.record));
    const TReceivedSMS sms = SplitReceivedRecord(c.record);
    EXPECT_EQ(sms.Sender, c.sender);
    EXPECT_EQ(sms.SendTimeText, c.timeText);
    EXPECT_EQ(sms.Text, c.text);
    EXPECT_EQ(sms.SendTime.has_value(), c.timeRead);
    EXPECT_EQ(sms.Problem.empty(), c.timeRead) << "every record that is not whole is reported";
  }
}

class StoreReceivedTest : public dbtest::DbTest {
 protected:
  std::unique_ptr<db::TADOQuery> Rows() {
    auto q = std::make_unique<db::TADOQuery>(nullptr);
    q->SetConnection(con_.get());
    q->SetSQL(u"select * from smssendlist order by \"编号\"");
    q->Open();
    return q;
  }
};

const base::text::TDateTime kNow = base::text::EncodeDateTime({2024, 5, 6, 7, 8, 9, 0});

TEST_F(StoreReceivedTest, HeaderOnlyStoresNothing) {
  for (const auto& reply : {std::vector<std::u16string>{}, std::vector<std::u16string>{u"header"}}) {
    const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
    EXPECT_EQ(r.Stored, 0);
  }
  EXPECT_EQ(Rows()->RecordCount(), 0);
  EXPECT_FALSE(con_->InTransaction());
}

TEST_F(StoreReceivedTest, EachRecordBecomesOneWholeReceivedRow) {
  const std::vector<std::u16string> reply = {
      u"3,header,ignored",
      u"13800000001,2024-05-01 10:00:00,第一条,带逗号,",
      u"13800000002,2024/5/2 11:30,It's \"quoted\"'); drop table smssendlist; --",
      u"13800000003,2024-05-03 12:00:00,三",
  };
  const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
  EXPECT_EQ(r.Stored, 3);
  EXPECT_TRUE(r.Problems.empty());
  auto q = Rows();
  ASSERT_EQ(q->RecordCount(), 3);
  const struct {
    const char16_t* sender;
    const char16_t* text;
    const char16_t* committed;
  } expected[] = {
      {u"13800000001", u"第一条,带逗号,", u"2024-05-01 10:00:00"},
      {u"13800000002", u"It's \"quoted\"'); drop table smssendlist; --", u"2024-05-02 11:30:00"},
      {u"13800000003", u"三", u"2024-05-03 12:00:00"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(base::text::ToUtf8(e.sender));
    EXPECT_EQ(q->FieldByName(u"loginid").AsString(), u"demo");
    EXPECT_EQ(q->FieldByName(u"sendlist").AsString(), e.sender);
    EXPECT_EQ(q->FieldByName(u"sendtext").AsString(), e.text);
    EXPECT_EQ(q->FieldByName(u"committime").AsString(), e.committed);
    EXPECT_EQ(q->FieldByName(u"sendtime").AsString(), u"2024-05-06 07:08:09") << "the moment of storing";
    EXPECT_EQ(q->FieldByName(u"schetime").AsString(), u"");
    EXPECT_EQ(q->FieldByName(u"sequence").AsString(), u"");
    EXPECT_EQ(q->FieldByName(u"listcount").AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(u"smsfolder").AsInteger(), 1) << "received folder";
    EXPECT_EQ(q->FieldByName(u"smstype").AsString(), u"接收");
    EXPECT_EQ(q->FieldByName(u"read").AsInteger(), 0);
    q->Next();
  }
}

TEST_F(StoreReceivedTest, AMalformedRecordInTheMiddleIsKeptAndTheOthersStored) {
  const std::vector<std::u16string> reply = {u"h", u"13800000001,2024-05-01 10:00:00,before",
                                             u"13800000002,not a time,middle", u"garbage without commas",
                                             u"13800000003,2024-05-03 12:00:00,after"};
  const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
  EXPECT_EQ(r.Stored, 4);
  ASSERT_EQ(r.Problems.size(), 2u);
  EXPECT_NE(r.Problems[0].find(u"not a time"), std::u16string::npos);
  EXPECT_NE(r.Problems[1].find(u"garbage without commas"), std::u16string::npos);
  auto q = Rows();
  ASSERT_EQ(q->RecordCount(), 4);
  const char16_t* texts[] = {u"before", u"middle", u"garbage without commas", u"after"};
  const bool dated[] = {true, false, false, true};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q->FieldByName(u"sendtext").AsString(), texts[i]);
    EXPECT_EQ(q->FieldByName(u"committime").IsNull(), !dated[i]);
    EXPECT_EQ(q->FieldByName(u"smsfolder").AsInteger(), 1);
    q->Next();
  }
}

TEST_F(StoreReceivedTest, EmptyElementsAreSkippedAndReported) {
  const std::vector<std::u16string> reply = {u"h", u"", u"13800000001,2024-05-01 10:00:00,text", u""};
  const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
  EXPECT_EQ(r.Stored, 1);
  EXPECT_EQ(r.Problems.size(), 2u);
  EXPECT_EQ(Rows()->RecordCount(), 1);
}

TEST_F(StoreReceivedTest, AFailingInsertRollsTheWholeReplyBack) {
  // A trigger that refuses the second message stands for any database failure.
  con_->ExecuteScript(
      u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext = 'bad' "
      u"BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  const std::vector<std::u16string> reply = {u"h", u"1,2024-05-01 10:00:00,good", u"2,2024-05-01 10:00:00,bad"};
  EXPECT_THROW(StoreReceivedSMS(*con_, u"demo", reply, kNow), db::EDatabaseError);
  EXPECT_FALSE(con_->InTransaction());
  EXPECT_EQ(Rows()->RecordCount(), 0);
}

}  // namespace
