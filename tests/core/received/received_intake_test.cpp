// From a reply to the table with nothing lost: the spool is on disk before
// anything is stored, a run stopped after spooling is stored by the next,
// a record the database refuses is logged raw, and the spool goes only when
// every record is in the table or in the log.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "base/text/encoding.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"
#include "core/received/received_intake.h"
#include "core/received/received_raw.h"
#include "core/soap/envelope_writer.h"

namespace {

using namespace core;

// What a program killed at that moment leaves: everything before it.
struct Killed : std::runtime_error {
  // Thrown from the test's callback to stand for the program ending at that point.
  Killed() : std::runtime_error("killed") {}
};

// The log records each line in lines_ and returns logWorks_, so a test can make writing to the log
// fail.
class IntakeTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    log_ = [this](std::u16string_view line) {
      lines_.emplace_back(line);
      return logWorks_;
    };
  }
  // Reads sendtext in "编号" order, which is the order the rows were inserted.
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    auto& q = Query(u"select sendtext from smssendlist order by \"编号\"");
    for (q.Open(); !q.Eof(); q.Next()) texts.push_back(q.FieldByName(u"sendtext").AsString());
    return texts;
  }
  // True when any logged line contains the text.
  bool Logged(std::u16string_view text) const {
    for (const std::u16string& line : lines_)
      if (line.find(text) != std::u16string::npos) return true;
    return false;
  }
  // The trigger aborts an insert whose text starts with "bad", so of reply_ only the middle record
  // is refused.
  void RefuseBad() {
    con_->ExecuteScript(
        u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext LIKE 'bad%' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }

  std::filesystem::path spoolFile_ = ReceivedSpoolFile(dir_ / "Log");
  // Account demo, the moment of receiving, and three records; the middle one starts with "bad".
  TReceivedSpool reply_{u"demo",
                        u"2024-05-06 07:08:09",
                        {u"1,2024-05-01 10:00:00,first", u"2,2024-05-01 11:00:00,bad one",
                         u"3,2024-05-01 12:00:00,last"}};
  std::vector<std::u16string> lines_;
  bool logWorks_ = true;
  TReceivedLog log_;
};

TEST_F(IntakeTest, TheSpoolIsOnDiskBeforeAnythingIsStoredAndGoneAfterwards) {
  bool sawSpool = false;
  // The callback runs after the spool is written and before anything is stored. It checks that the
  // spool's bytes equal the encoded reply and that the table is still empty.
  const TIntakeResult r = StoreReceivedReply(*con_, spoolFile_, reply_, log_, [&] {
    sawSpool = ReadReceivedSpool(spoolFile_) == EncodeReceivedSpool(reply_);
    EXPECT_TRUE(Texts().empty());
  });
  EXPECT_TRUE(sawSpool);
  EXPECT_EQ(r.Store.Stored, 3);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"bad one", u"last"}));
  // With the spool gone, a start-up finds nothing to store and returns no value.
  EXPECT_EQ(StoreLeftReceivedSpool(*con_, spoolFile_, log_), std::nullopt) << "nothing left for the next run";
}

TEST_F(IntakeTest, ARunStoppedAfterSpoolingIsStoredByTheNextStart) {
  // The exception leaves StoreReceivedReply after spooling, so the table is empty and the spool
  // stays for the next start.
  EXPECT_THROW(StoreReceivedReply(*con_, spoolFile_, reply_, log_, [] { throw Killed(); }), Killed);
  EXPECT_TRUE(Texts().empty());
  ASSERT_TRUE(std::filesystem::exists(spoolFile_));

  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 3);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"bad one", u"last"}));
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendtime='2024-05-06 07:08:09' and loginid='demo'"),
            u"3")
      << "stored with the moment and account the reply came with";
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(IntakeTest, ARunStoppedAfterStoringButBeforeRemovingStoresNothingTwice) {
  // The spool is written and its records are committed by hand, which leaves the state of a
  // program stopped just before it removes the spool.
  WriteReceivedSpool(spoolFile_, reply_);
  StoreReceivedSpool(*con_, reply_, false);  // committed, then the program stopped

  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  // The replay finds all three rows of this moment and account and adds none.
  EXPECT_EQ(next->Store.Stored, 0);
  EXPECT_EQ(next->Store.AlreadyStored, 3);
  EXPECT_EQ(Texts().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

// The trigger refuses "bad one"; the other two are stored and the refused one goes to the log.
// With every record in one place or the other, the spool is removed.
TEST_F(IntakeTest, StoringThatFailsHalfwayLeavesEveryRecordInTheTableOrTheLog) {
  RefuseBad();
  const TIntakeResult r = StoreReceivedReply(*con_, spoolFile_, reply_, log_);
  EXPECT_EQ(r.Store.Stored, 2);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"last"}));
  EXPECT_TRUE(Logged(u"2,2024-05-01 11:00:00,bad one")) << "the refused record, raw";
  EXPECT_FALSE(r.SpoolKept);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

// The refusal cannot be logged, so the spool stays. The next run finds first and last already
// stored, logs the refused record and only then removes the spool.
TEST_F(IntakeTest, ARefusalTheLogCannotTakeKeepsTheSpoolUntilItCan) {
  RefuseBad();
  logWorks_ = false;
  const TIntakeResult r = StoreReceivedReply(*con_, spoolFile_, reply_, log_);
  EXPECT_TRUE(r.SpoolKept);
  ASSERT_TRUE(std::filesystem::exists(spoolFile_));

  logWorks_ = true;
  lines_.clear();
  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 0);
  EXPECT_EQ(next->Store.AlreadyStored, 2);
  EXPECT_TRUE(Logged(u"2,2024-05-01 11:00:00,bad one"));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"last"}));
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(IntakeTest, ADatabaseFailingAsAWholeKeepsTheSpoolForTheNextRun) {
  // query_only makes every write fail, which is a failure of the whole database rather than a
  // refusal of one record.
  con_->ExecuteScript(u"PRAGMA query_only=ON");
  EXPECT_THROW(StoreReceivedReply(*con_, spoolFile_, reply_, log_), core::db::EDatabaseError);
  EXPECT_TRUE(std::filesystem::exists(spoolFile_));
  // A start-up that fails the same way also keeps the spool.
  EXPECT_THROW(StoreLeftReceivedSpool(*con_, spoolFile_, log_), core::db::EDatabaseError);
  EXPECT_TRUE(std::filesystem::exists(spoolFile_));

  con_->ExecuteScript(u"PRAGMA query_only=OFF");
  // Once writes work again, all three records are stored and the spool is removed.
  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 3);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(IntakeTest, ADamagedSpoolStoresWhatItCanAndIsMovedAside) {
  std::filesystem::create_directories(spoolFile_.parent_path());
  const std::string whole = EncodeReceivedSpool(reply_);
  // Cutting three bytes falls inside the last record, so only the first two can be read. No
  // trigger is set, so "bad one" is stored.
  const std::string cut = whole.substr(0, whole.size() - 3);  // inside the last record
  std::ofstream(spoolFile_, std::ios::binary) << cut;
  // A spool moved aside earlier keeps its name.
  std::ofstream(spoolFile_.string() + ".damaged", std::ios::binary) << "earlier";

  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"bad one"}));
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  std::ifstream aside(spoolFile_.string() + ".damaged.2", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), cut) << "its bytes kept as they were";
  EXPECT_TRUE(Logged(u"damaged"));
}

// A raw reply as the transport leaves it: the body of a RecvSMS reply holding
// the header and the records, handed over in pieces of `piece` bytes.
class RawReplyTest : public IntakeTest {
 protected:
  // A RecvSMS reply body whose first item is the header, followed by the records.
  std::string Body(const std::vector<std::u16string>& records) const {
    soap::StringArray array{u"sender,sendtime,content"};
    array.insert(array.end(), records.begin(), records.end());
    return soap::WriteReply(soap::Operation::RecvSMS, array);
  }
  // Writes `body` piece by piece; `whole` adds the end, as a body read to its end.
  void Write(const std::string& body, bool whole, std::size_t piece = 7) {
    TRawReplyWriter writer(rawFile_, u"demo", u"2024-05-06 07:08:09");
    for (std::size_t at = 0; at < body.size(); at += piece) writer.Add(std::string_view(body).substr(at, piece));
    if (whole) writer.Add({});
    EXPECT_EQ(writer.Whole(), whole);
  }
  std::optional<TIntakeResult> StoreLeft() { return StoreLeftReceivedRaw(*con_, rawFile_, spoolFile_, log_); }

  // The raw reply file sits in the same log folder as the spool.
  std::filesystem::path rawFile_ = ReceivedRawFile(dir_ / "Log");
};

// 300 records whose texts hold markup characters and a comma after the time fields. All are stored
// with the writer's moment and account in folder 1.
TEST_F(RawReplyTest, AWholeRawReplyLeftBehindIsStoredOnceWithItsMoment) {
  std::vector<std::u16string> records;
  for (int i = 0; i < 300; ++i)
    records.push_back(u"1380000" + base::text::FromUtf8(std::to_string(1000 + i)) + u",2024-05-01 10:00:00,第" +
                      base::text::FromUtf8(std::to_string(i)) + u"条, with <&> and a comma");
  Write(Body(records), true);
  const std::optional<TIntakeResult> next = StoreLeft();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 300);
  EXPECT_TRUE(next->DamagedFile.empty());
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendtime='2024-05-06 07:08:09' and loginid='demo' "
                   u"and smsfolder=1 and sendtext like '第%条, with <&> and a comma'"),
            u"300");
  EXPECT_FALSE(std::filesystem::exists(rawFile_));
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  // Both files are gone after one run, so a second start has nothing to do.
  EXPECT_EQ(StoreLeft(), std::nullopt) << "nothing left for the next run";
}

// The raw reply holds reply_'s records, already committed by StoreReceivedSpool, so none is stored
// again and the raw file is removed.
TEST_F(RawReplyTest, ARawReplyWhoseMessagesWereStoredAlreadyStoresNoneTwice) {
  // Stopped after its spool was stored and before the raw reply was removed.
  Write(Body(reply_.Records), true);
  StoreReceivedSpool(*con_, reply_, false);
  const std::optional<TIntakeResult> next = StoreLeft();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 0);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"bad one", u"last"}));
  EXPECT_FALSE(std::filesystem::exists(rawFile_));
}

// The body is cut in half on the wire, and the raw reply is left without its end.
TEST_F(RawReplyTest, ARawReplyCutShortOnTheWireKeepsItsWholeMessagesAndSaysWhatItAnnounced) {
  std::vector<std::u16string> records;
  for (int i = 0; i < 40; ++i)
    records.push_back(u"1380000" + base::text::FromUtf8(std::to_string(1000 + i)) + u",2024-05-01 10:00:00,第" +
                      base::text::FromUtf8(std::to_string(i)) + u"条");
  const std::string body = Body(records);
  const std::string half = body.substr(0, body.size() / 2);
  // The messages whose end came before the cut (the header is the first item).
  std::size_t whole = 0;
  // Counts the closing item tags before the cut. The first belongs to the header, so kept = whole
  // - 1: with 21 tags, 20 messages are kept and 40 - 20 = 20 are unreadable.
  for (std::size_t at = half.find("</item>"); at != std::string::npos; at = half.find("</item>", at + 1)) ++whole;
  ASSERT_GT(whole, 2u);
  const std::size_t kept = whole - 1;
  Write(half, false);
  const std::optional<TIntakeResult> next = StoreLeft();
  ASSERT_TRUE(next.has_value());
  std::vector<std::u16string> firstOnes;
  for (std::size_t i = 0; i < kept; ++i) firstOnes.push_back(u"第" + base::text::FromUtf8(std::to_string(i)) + u"条");
  EXPECT_EQ(Texts(), firstOnes) << "the whole messages before the cut, in order";
  EXPECT_EQ(next->Store.Stored, static_cast<int>(kept));
  EXPECT_TRUE(next->CutReply);
  // The expected 40 is the number of records given to Body.
  EXPECT_EQ(next->Announced, std::optional<std::size_t>(40)) << "the reply announced forty";
  EXPECT_EQ(next->Unreadable, std::optional<std::size_t>(40 - kept));
  EXPECT_FALSE(std::filesystem::exists(rawFile_));
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  // The raw file is moved to .damaged and the event is logged.
  EXPECT_EQ(next->DamagedFile, std::filesystem::path(rawFile_.string() + ".damaged"));
  EXPECT_TRUE(std::filesystem::exists(next->DamagedFile));
  EXPECT_TRUE(Logged(u"damaged"));
  // The cut reply has been moved aside, so a second start stores nothing of it.
  EXPECT_EQ(StoreLeft(), std::nullopt) << "nothing of it is stored twice";
}

TEST_F(RawReplyTest, ALargeReplyIsStoredInBatchesAndAReplayCountsCopiesAcrossThem) {
  // Twelve thousand copies of one message: more than one batch holds.
  const std::vector<std::u16string> records(12000, u"13800000001,2024-05-01 10:00:00,同一条");
  // 8192-byte pieces keep the write of twelve thousand records short.
  Write(Body(records), true, 8192);
  // An earlier run stored five thousand of them before it stopped.
  TReceivedSpool earlier{u"demo", u"2024-05-06 07:08:09", std::vector<std::u16string>(5000, records[0])};
  // 5000 copies under the same moment and account stand for a run stopped partway.
  StoreReceivedSpool(*con_, earlier, false);
  const std::optional<TIntakeResult> next = StoreLeft();
  ASSERT_TRUE(next.has_value());
  // Identical records are counted copy by copy, not merged: 5000 found plus 7000 new makes 12000
  // rows.
  EXPECT_EQ(next->Store.AlreadyStored, 5000);
  EXPECT_EQ(next->Store.Stored, 7000);
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendtext='同一条'"), u"12000");
  EXPECT_FALSE(std::filesystem::exists(rawFile_));
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(RawReplyTest, ARefusalTheLogCannotTakeKeepsTheSpoolUntilItDoes) {
  RefuseBad();
  logWorks_ = false;
  Write(Body(reply_.Records), true);
  // The last argument is false here, as in the StoreReceivedSpool calls above.
  const std::optional<TIntakeResult> first = StoreReceivedRaw(*con_, rawFile_, spoolFile_, log_, false);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->SpoolKept);
  EXPECT_EQ(first->Store.Stored, 2);
  EXPECT_TRUE(std::filesystem::exists(spoolFile_));
  // The raw reply is removed once its records are in the spool, and the spool stays because the
  // refusal could not be logged.
  EXPECT_FALSE(std::filesystem::exists(rawFile_)) << "its records are in the spool";

  // While the log still fails, a replay keeps the spool without calling it damaged and finds first
  // and last already stored.
  const std::optional<TIntakeResult> again = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->SpoolKept);
  EXPECT_TRUE(again->DamagedFile.empty());
  EXPECT_EQ(again->Store.AlreadyStored, 2);

  logWorks_ = true;
  // Once the log works, the refused record goes there and the spool is removed.
  const std::optional<TIntakeResult> last = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(last.has_value());
  EXPECT_FALSE(last->SpoolKept);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"last"}));
}

TEST_F(RawReplyTest, AFaultReplyHoldsNoMessagesAndIsRemoved) {
  TRawReplyWriter writer(rawFile_, u"demo", u"2024-05-06 07:08:09");
  // A fault reply written with its end.
  writer.Add(soap::WriteFault("soap:Server", u"密码错误"));
  writer.Add({});
  const std::optional<TIntakeResult> next = StoreLeft();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 0);
  EXPECT_TRUE(next->DamagedFile.empty());
  // A fault is neither stored nor treated as damage, and the raw file is removed.
  EXPECT_NE(next->Fault.find(u"密码错误"), std::u16string::npos) << "the refusal, to be shown";
  EXPECT_FALSE(std::filesystem::exists(rawFile_));
}

TEST_F(IntakeTest, ACutSpoolSaysHowManyOfItsMessagesCannotBeRead) {
  std::filesystem::create_directories(spoolFile_.parent_path());
  const std::string whole = EncodeReceivedSpool(reply_);
  // The cut falls inside the last of three records.
  std::ofstream(spoolFile_, std::ios::binary) << whole.substr(0, whole.size() - 3);
  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 2);
  // Three records handed over and two read give 1 unreadable. No earlier copy exists, so the name
  // is plain .damaged.
  EXPECT_EQ(next->Unreadable, std::optional<std::size_t>(1)) << "three handed over, two readable";
  EXPECT_EQ(next->DamagedFile, std::filesystem::path(spoolFile_.string() + ".damaged"));
}

TEST_F(IntakeTest, WithoutASpoolTheReplyIsStoredAndOnADatabaseFailureLogged) {
  // The log folder's place is taken by a file: no spool can be written there.
  const std::filesystem::path blocked = ReceivedSpoolFile(dir_ / "blocked");
  std::ofstream(dir_ / "blocked") << "a file";
  // Without a spool the reply is still stored, and the lost spool is logged.
  const TIntakeResult r = StoreReceivedReply(*con_, blocked, reply_, log_);
  EXPECT_EQ(r.Store.Stored, 3);
  EXPECT_TRUE(Logged(u"cannot be spooled"));

  lines_.clear();
  con_->ExecuteScript(u"PRAGMA query_only=ON");
  // When storing also fails, the exception still reaches the caller, and every record has been
  // written to the log first.
  EXPECT_THROW(StoreReceivedReply(*con_, blocked, reply_, log_), core::db::EDatabaseError);
  for (const std::u16string& record : reply_.Records) EXPECT_TRUE(Logged(record)) << base::text::ToUtf8(record);
}

}  // namespace
