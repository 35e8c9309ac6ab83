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

namespace {

using namespace core;

// What a program killed at that moment leaves: everything before it.
struct Killed : std::runtime_error {
  Killed() : std::runtime_error("killed") {}
};

class IntakeTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    log_ = [this](std::u16string_view line) {
      lines_.emplace_back(line);
      return logWorks_;
    };
  }
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    auto& q = Query(u"select sendtext from smssendlist order by \"编号\"");
    for (q.Open(); !q.Eof(); q.Next()) texts.push_back(q.FieldByName(u"sendtext").AsString());
    return texts;
  }
  bool Logged(std::u16string_view text) const {
    for (const std::u16string& line : lines_)
      if (line.find(text) != std::u16string::npos) return true;
    return false;
  }
  void RefuseBad() {
    con_->ExecuteScript(
        u"CREATE TRIGGER refuse BEFORE INSERT ON smssendlist WHEN NEW.sendtext LIKE 'bad%' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }

  std::filesystem::path spoolFile_ = ReceivedSpoolFile(dir_ / "Log");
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
  const TIntakeResult r = StoreReceivedReply(*con_, spoolFile_, reply_, log_, [&] {
    sawSpool = ReadReceivedSpool(spoolFile_) == EncodeReceivedSpool(reply_);
    EXPECT_TRUE(Texts().empty());
  });
  EXPECT_TRUE(sawSpool);
  EXPECT_EQ(r.Store.Stored, 3);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"bad one", u"last"}));
  EXPECT_EQ(StoreLeftReceivedSpool(*con_, spoolFile_, log_), std::nullopt) << "nothing left for the next run";
}

TEST_F(IntakeTest, ARunStoppedAfterSpoolingIsStoredByTheNextStart) {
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
  WriteReceivedSpool(spoolFile_, reply_);
  StoreReceivedSpool(*con_, reply_, false);  // committed, then the program stopped

  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 0);
  EXPECT_EQ(next->Store.AlreadyStored, 3);
  EXPECT_EQ(Texts().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(IntakeTest, StoringThatFailsHalfwayLeavesEveryRecordInTheTableOrTheLog) {
  RefuseBad();
  const TIntakeResult r = StoreReceivedReply(*con_, spoolFile_, reply_, log_);
  EXPECT_EQ(r.Store.Stored, 2);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"first", u"last"}));
  EXPECT_TRUE(Logged(u"2,2024-05-01 11:00:00,bad one")) << "the refused record, raw";
  EXPECT_FALSE(r.SpoolKept);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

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
  con_->ExecuteScript(u"PRAGMA query_only=ON");
  EXPECT_THROW(StoreReceivedReply(*con_, spoolFile_, reply_, log_), core::db::EDatabaseError);
  EXPECT_TRUE(std::filesystem::exists(spoolFile_));
  EXPECT_THROW(StoreLeftReceivedSpool(*con_, spoolFile_, log_), core::db::EDatabaseError);
  EXPECT_TRUE(std::filesystem::exists(spoolFile_));

  con_->ExecuteScript(u"PRAGMA query_only=OFF");
  const std::optional<TIntakeResult> next = StoreLeftReceivedSpool(*con_, spoolFile_, log_);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Store.Stored, 3);
  EXPECT_FALSE(std::filesystem::exists(spoolFile_));
}

TEST_F(IntakeTest, ADamagedSpoolStoresWhatItCanAndIsMovedAside) {
  std::filesystem::create_directories(spoolFile_.parent_path());
  const std::string whole = EncodeReceivedSpool(reply_);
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

TEST_F(IntakeTest, WithoutASpoolTheReplyIsStoredAndOnADatabaseFailureLogged) {
  // The log folder's place is taken by a file: no spool can be written there.
  const std::filesystem::path blocked = ReceivedSpoolFile(dir_ / "blocked");
  std::ofstream(dir_ / "blocked") << "a file";
  const TIntakeResult r = StoreReceivedReply(*con_, blocked, reply_, log_);
  EXPECT_EQ(r.Store.Stored, 3);
  EXPECT_TRUE(Logged(u"cannot be spooled"));

  lines_.clear();
  con_->ExecuteScript(u"PRAGMA query_only=ON");
  EXPECT_THROW(StoreReceivedReply(*con_, blocked, reply_, log_), core::db::EDatabaseError);
  for (const std::u16string& record : reply_.Records) EXPECT_TRUE(Logged(record)) << base::text::ToUtf8(record);
}

}  // namespace
