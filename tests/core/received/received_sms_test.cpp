// Received records: split at the first two commas only, stored whole in the
// received folder, one transaction per reply, nothing lost to a bad record
// or to a record the database refuses, nothing stored twice on a replay.
#include <gtest/gtest.h>

#include <memory>

#include "base/text/encoding.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"
#include "core/received/received_sms.h"
#include "core/received/received_spool.h"

namespace {

using namespace core;

// A record splits at its first two commas only, and any later commas stay in the text. With one
// comma it is sender and text; with none, all text. The time is read only from the middle field,
// and Problem is non-empty exactly when it is not read.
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
  // Opens every row of smssendlist in "编号" order on a query owned by the returned pointer.
  std::unique_ptr<core::db::TADOQuery> Rows() {
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(con_.get());
    q->SetSQL(u"select * from smssendlist order by \"编号\"");
    q->Open();
    return q;
  }
};

// The moment of storing, which is written to sendtime.
const base::text::TDateTime kNow = base::text::EncodeDateTime({2024, 5, 6, 7, 8, 9, 0});

TEST_F(StoreReceivedTest, HeaderOnlyStoresNothing) {
  // The first element of a reply is its header, so an empty reply and a header-only reply store
  // nothing.
  for (const auto& reply : {std::vector<std::u16string>{}, std::vector<std::u16string>{u"header"}}) {
    const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
    EXPECT_EQ(r.Stored, 0);
  }
  EXPECT_EQ(Rows()->RecordCount(), 0);
  EXPECT_FALSE(con_->InTransaction());
}

TEST_F(StoreReceivedTest, EachRecordBecomesOneWholeReceivedRow) {
  // The first element is skipped as the header even though it has the shape of a record. 2024/5/2
  // 11:30 is written back as 2024-05-02 11:30:00, and the quoted text with SQL in it is stored as
  // given.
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
    // committime holds the time from the record, and sendtime holds kNow.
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

// Records with no readable time are still stored, with a NULL committime, and are listed in
// Problems with their text.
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
  // Empty elements are not stored, but each is reported: two problems and one row.
  const std::vector<std::u16string> reply = {u"h", u"", u"13800000001,2024-05-01 10:00:00,text", u""};
  const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
  EXPECT_EQ(r.Stored, 1);
  EXPECT_EQ(r.Problems.size(), 2u);
  EXPECT_EQ(Rows()->RecordCount(), 1);
}

// Reads from the query's current row to its end.
std::vector<std::u16string> Texts(core::db::TADOQuery& q) {
  std::vector<std::u16string> texts;
  for (; !q.Eof(); q.Next()) texts.push_back(q.FieldByName(u"sendtext").AsString());
  return texts;
}

// The service hands messages over once: a message the database refuses must
// not take the others with it, and must itself reach the log.
TEST_F(StoreReceivedTest, ARefusedRecordIsHandedBackRawAndTheOthersAreStored) {
  // A trigger that refuses some messages, after writing elsewhere first: the
  // refused row leaves nothing behind.
  con_->ExecuteScript(
      u"CREATE TABLE trace (t TEXT);"
      u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext LIKE 'bad%' "
      u"BEGIN INSERT INTO trace VALUES (NEW.sendtext); SELECT RAISE(ABORT, 'refused'); END;");
  // Record 2's text has CR and LF, so Refused holds its RecordLogText form with the database's
  // reason. Record 4 has no readable time and is refused too, and it is reported only under
  // Refused.
  const std::vector<std::u16string> reply = {u"h", u"1,2024-05-01 10:00:00,good", u"2,2024-05-01 10:00:00,bad\r\n二",
                                             u"3,2024-05-01 10:00:00,after", u"4,not a time,bad too",
                                             u"5,2024-05-01 10:00:00,last"};
  const TReceiveStoreResult r = StoreReceivedSMS(*con_, u"demo", reply, kNow);
  EXPECT_FALSE(con_->InTransaction());
  EXPECT_EQ(r.Stored, 3);
  auto q = Rows();
  EXPECT_EQ(Texts(*q), (std::vector<std::u16string>{u"good", u"after", u"last"}));
  // The trigger's write to trace is undone together with the refused row.
  EXPECT_EQ(Scalar(u"select count(*) from trace"), u"0");
  ASSERT_EQ(r.Refused.size(), 2u);
  EXPECT_NE(r.Refused[0].find(RecordLogText(reply[2])), std::u16string::npos);
  EXPECT_NE(r.Refused[0].find(u"refused"), std::u16string::npos) << "with the database's reason";
  EXPECT_NE(r.Refused[1].find(u"4,not a time,bad too"), std::u16string::npos);
  EXPECT_TRUE(r.Problems.empty()) << "a refused record is reported once, as refused";
}

// Both a read-only database and a trigger that rolls the transaction back raise, and nothing
// remains, not even "one", which came before "two".
TEST_F(StoreReceivedTest, ADatabaseFailingAsAWholeStoresNothingAndRaises) {
  const std::vector<std::u16string> reply = {u"h", u"1,2024-05-01 10:00:00,one", u"2,2024-05-01 10:00:00,two"};
  const struct {
    const char* name;
    const char16_t* setUp;
  } cases[] = {
      {"read-only", u"PRAGMA query_only=ON"},
      // A trigger that ends the transaction takes the rows before it too.
      {"rollback", u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext = 'two' "
                   u"BEGIN SELECT RAISE(ROLLBACK, 'gone'); END"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con_->ExecuteScript(c.setUp);
    EXPECT_THROW(StoreReceivedSMS(*con_, u"demo", reply, kNow), core::db::EDatabaseError);
    EXPECT_FALSE(con_->InTransaction());
    // Resets both setups, so each case starts from a writable database without the trigger.
    con_->ExecuteScript(u"PRAGMA query_only=OFF; DROP TRIGGER IF EXISTS refuse");
    EXPECT_EQ(Rows()->RecordCount(), 0);
  }
}

class ReplayTest : public StoreReceivedTest {
 protected:
  // The same dated record appears twice, beside one other and one undated record.
  TReceivedSpool spool_{u"demo", u"2024-05-06 07:08:09",
                        {u"1,2024-05-01 10:00:00,same", u"2,2024-05-01 11:00:00,other", u"1,2024-05-01 10:00:00,same",
                         u"3,no time,same"}};
};

TEST_F(ReplayTest, ASpoolStoredBeforeTheProgramStoppedIsNotStoredTwice) {
  // The first store is made with false and the replay with true, which makes it count what is
  // already there.
  ASSERT_EQ(StoreReceivedSpool(*con_, spool_, false).Stored, 4);
  const TReceiveStoreResult again = StoreReceivedSpool(*con_, spool_, true);
  EXPECT_EQ(again.Stored, 0);
  EXPECT_EQ(again.AlreadyStored, 4);
  EXPECT_EQ(Rows()->RecordCount(), 4);
}

TEST_F(ReplayTest, OnlyTheMissingCopiesOfARecordAreStored) {
  ASSERT_EQ(StoreReceivedSpool(*con_, spool_, false).Stored, 4);
  // One of the two identical rows and the undated one are gone.
  Exec(u"delete from smssendlist where \"编号\" in (select min(\"编号\") from smssendlist where sendtext='same')");
  Exec(u"delete from smssendlist where committime is null");
  const TReceiveStoreResult again = StoreReceivedSpool(*con_, spool_, true);
  EXPECT_EQ(again.Stored, 2);
  EXPECT_EQ(again.AlreadyStored, 2);
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendtext='same' and committime is not null"), u"2");
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where committime is null"), u"1");
}

// Rows of an earlier moment, of another account, or moved to folder 2 are not counted as this
// reply's, so all four are stored again.
TEST_F(ReplayTest, RowsOfAnotherMomentOrAccountOrFolderDoNotCount) {
  TReceivedSpool earlier = spool_;
  earlier.ReceivedAt = u"2024-05-06 07:08:08";
  TReceivedSpool otherAccount = spool_;
  otherAccount.LoginId = u"other";
  ASSERT_EQ(StoreReceivedSpool(*con_, earlier, false).Stored, 4);
  ASSERT_EQ(StoreReceivedSpool(*con_, otherAccount, false).Stored, 4);
  ASSERT_EQ(StoreReceivedSpool(*con_, spool_, false).Stored, 4);
  Exec(u"update smssendlist set smsfolder=2 where loginid='demo' and sendtime='2024-05-06 07:08:09'");
  const TReceiveStoreResult r = StoreReceivedSpool(*con_, spool_, true);
  EXPECT_EQ(r.Stored, 4) << "the rows there are another reply's, another account's, or moved to another folder";
  EXPECT_EQ(r.AlreadyStored, 0);
}

TEST(RecordLogText, KeepsTheRecordWholeOnOneGbkLine) {
  using namespace std::literals;
  const struct {
    std::u16string_view record;
    std::u16string_view logged;
  } cases[] = {
      {u"13800000001,2024-05-01 10:00:00,你好, world?"sv, u"13800000001,2024-05-01 10:00:00,你好, world?"sv},
      {u"a\\b"sv, u"a\\\\b"sv},
      {u"line\r\nnext\tcol"sv, u"line\\r\\nnext\\tcol"sv},
      {u"nul\0bell\a"sv, u"nul\\x00bell\\x07"sv},
      {u"smile \U0001F600!"sv, u"smile \\u{1F600}!"sv},
      {u"lone \xD800 half"sv, u"lone \\u{D800} half"sv},
      // The log trims a line's end: blanks there are written as escapes.
      {u" blanks at both ends  "sv, u" blanks at both ends\\x20\\x20"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.logged));
    const std::u16string logged = RecordLogText(c.record);
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(base::text::FromGbk(base::text::ToGbk(logged)), logged) << "the log's code page holds every character";
  }
}

}  // namespace
