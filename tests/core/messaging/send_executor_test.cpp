// Carrying out a send against a fake service: calls, tries, outcome rows and
// number-list files as they happen, stopping, offline.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/messaging/send_executor.h"
#include "core/messaging/send_record_db.h"
#include "messaging_params.h"
#include "support/temp_folder.h"

namespace {

using namespace core::messaging;
using messaging_test::Repeat;
using Strings = std::vector<std::u16string>;

const base::text::TDateTime kClock = base::text::EncodeDateTime({2024, 5, 1, 9, 30, 0, 123});

struct Call {
  std::u16string numbers, content, sequence, schTime;
  int op, part, attempt;
};

// Rows as the database store would keep them, kept in memory.
struct MemoryStore : TSendRecordStore {
  std::map<std::int64_t, TSendRow> rows;
  std::int64_t next = 1;
  int failInsertsLeft = 0;
  std::int64_t Insert(const TSendRow& row) override {
    if (failInsertsLeft > 0) {
      --failInsertsLeft;
      throw std::runtime_error("disk full");
    }
    rows[next] = row;
    return next++;
  }
  void Update(std::int64_t id, const std::u16string& sendList, int listCount) override {
    auto& r = rows.at(id);
    r.SendList = sendList;
    r.ListCount = listCount;
  }
  // Pending rows apart: the outcome rows above are what the tests compare.
  std::map<std::int64_t, TSendRow> pending;
  std::vector<std::int64_t> InsertPending(const std::vector<TSendRow>& batch) override {
    std::vector<std::int64_t> ids;
    for (const TSendRow& row : batch) {
      pending[next] = row;
      ids.push_back(next++);
    }
    return ids;
  }
  void MarkHandedOver(std::int64_t id, base::text::TDateTime) override { pending.at(id).Accepted = true; }
  void Settle(std::int64_t id, const std::function<bool()>& store) override {
    if (store()) pending.erase(id);
  }
};

Strings Split(const std::u16string& s) {
  Strings out;
  std::size_t pos = 0;
  for (;;) {
    const auto c = s.find(u',', pos);
    out.push_back(s.substr(pos, c == std::u16string::npos ? c : c - pos));
    if (c == std::u16string::npos) return out;
    pos = c + 1;
  }
}

Strings FileLines(const std::filesystem::path& file) {
  const auto bytes = base::text::ReadFileBytes(file);
  if (!bytes) return {u"<missing>"};
  Strings out;
  std::string b = *bytes;
  std::size_t pos = 0;
  while (pos < b.size()) {
    const auto e = b.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(u"<no CR LF>");
      break;
    }
    out.push_back(base::text::FromGbk(b.substr(pos, e - pos)));
    pos = e + 2;
  }
  return out;
}

std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& dir, const std::string& suffix) {
  std::vector<std::filesystem::path> out;
  if (!std::filesystem::exists(dir)) return out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct SendFixture : ::testing::Test {
  core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store{params};
  TSendRequest request;
  testing_support::TempFolder dir;
  std::vector<Call> calls;
  std::function<int(const Call&)> answer = [](const Call&) { return 0; };
  std::vector<std::u16string> logs;
  std::vector<std::pair<int, int>> progress;
  MemoryStore rows;
  TSendHooks hooks;
  TSendContext context;

  SendFixture() {
    request.Content = u"hello";
    hooks.Send = [this](const TSendCall& c) {
      calls.push_back(Call{std::u16string(c.Numbers), std::u16string(c.Content), std::u16string(c.Sequence),
                           std::u16string(c.SchTime), c.Operator, c.Part, c.Try});
      return answer(calls.back());
    };
    hooks.LastMessage = [] { return std::u16string(u"余额不足"); };
    hooks.Progress = [this](int done, int total) { progress.emplace_back(done, total); };
    hooks.Log = [this](int, std::u16string_view, std::u16string_view t) { logs.emplace_back(t); };
    context.LoginId = u"user";
    context.Password = u"pwd";
    context.ListFolder = dir / "sendlist";
    context.Clock = [] { return kClock; };
  }

  TSendPlan Plan() {
    TPlanResult r = PlanSend(request, store, params, [](const std::u16string&) { return true; }, context.Clock);
    if (!r.Plan) throw std::runtime_error("refused: " + base::text::ToUtf8(r.Refusal ? r.Refusal->Text : u"no"));
    return std::move(*r.Plan);
  }
  TSendReport Send(TSendRecordStore& target) {
    const TSendPlan plan = Plan();
    return ExecuteSend(plan, context, hooks, target);
  }
  TSendReport Send() { return Send(rows); }
};

TEST_F(SendFixture, OperatorOrderAndSummary) {
  store.AddNumbers({u"13900000001", u"13900000002", u"13900000003", u"13000000001", u"13000000002"});
  const TSendReport report = Send();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].numbers, u"13000000001,13000000002") << "Unicom first";
  EXPECT_EQ(calls[1].numbers, u"13900000001,13900000002,13900000003");
  EXPECT_EQ(calls[0].content, u"hello");
  EXPECT_EQ(report.SummaryText(), u"您本次共发送联通号码2个,移动号码3个,电信号码0个,小灵通号码0个。");
  EXPECT_EQ(report.FinalNotice(), (TNotice{TNotice::TKind::Info, u"发送成功！"}));
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{2, 5}, {5, 5}}));
}

TEST_F(SendFixture, BatchSizeTwoWithFiveNumbers) {
  params.SMSEashSendCount = 2;
  store.AddNumbers({u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"});
  Send();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Split(calls[0].numbers).size(), 2u);
  EXPECT_EQ(Split(calls[1].numbers).size(), 2u);
  EXPECT_EQ(Split(calls[2].numbers), Strings{u"13900000005"});
  // One row per operator, part and outcome, covering all five numbers.
  ASSERT_EQ(rows.rows.size(), 1u);
  const TSendRow& row = rows.rows.begin()->second;
  EXPECT_EQ(row.ListCount, 5);
  EXPECT_EQ(FileLines(row.SendList),
            (Strings{u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"}));
}

TEST_F(SendFixture, APartRefusedThreeTimesThenAnAcceptedPart) {
  request.SingleMode = false;
  request.Content = Repeat(u'a', 71);  // two parts for Mobile: 70 and 1 without marks
  store.AddNumbers({u"13900000001", u"13900000002"});
  answer = [](const Call& c) { return c.part == 0 ? 2 : 0; };
  const TSendReport report = Send();
  ASSERT_EQ(calls.size(), 4u) << "exactly three tries of the refused part, one of the next";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].part, 0);
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].attempt, i + 1);
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].sequence, calls[0].sequence) << "a retry keeps its sequence";
  }
  EXPECT_EQ(calls[3].part, 1);
  EXPECT_EQ(report.Failures, 1);
  EXPECT_EQ(report.FinalNotice(),
            (TNotice{TNotice::TKind::Warning, u"部分号码未发送成功，请到短信管理中检查发送失败的短信！\r\n余额不足"}));
  ASSERT_EQ(rows.rows.size(), 2u);
  int refused = 0, accepted = 0;
  for (const auto& [id, row] : rows.rows) {
    (row.Accepted ? accepted : refused)++;
    EXPECT_EQ(row.SendText, row.Accepted ? u"a" : Repeat(u'a', 70));
  }
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(accepted, 1);
  // The log shows each try's start and the accepted one's end.
  int starts = 0, ends = 0;
  for (const auto& l : logs) {
    if (l.rfind(u"starttime:", 0) == 0) ++starts;
    if (l.rfind(u"endtime:", 0) == 0) ++ends;
  }
  EXPECT_EQ(logs[0], u"starttime:2024-05-01 09:30:00:::" + Repeat(u'a', 70));
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(ends, 1);
}

TEST_F(SendFixture, TwoOperatorsWithAFixedClockGetTheirOwnFiles) {
  store.AddNumbers({u"13900000001", u"13900000002", u"13000000001", u"13000000002", u"18900000001"});
  Send();
  const auto after = FilesEndingWith(dir / "sendlist", "after.txt");
  ASSERT_EQ(after.size(), 2u) << "the single Telecom number makes no file";
  EXPECT_NE(after[0], after[1]);
  std::map<std::u16string, Strings> byRow;
  for (const auto& [id, row] : rows.rows) {
    if (row.ListCount > 1) byRow[row.SendList] = FileLines(row.SendList);
    if (row.ListCount == 1) {
      EXPECT_EQ(row.SendList, u"18900000001");
    }
  }
  ASSERT_EQ(byRow.size(), 2u);
  EXPECT_EQ(FileLines(after[0]), (Strings{u"13000000001", u"13000000002"}));
  EXPECT_EQ(FileLines(after[1]), (Strings{u"13900000001", u"13900000002"}));
  EXPECT_EQ(after[0].filename().u16string(), u"20240501093000123after.txt");
  EXPECT_EQ(after[1].filename().u16string(), u"20240501093000124after.txt")
      << "the name taken in the same millisecond moves on by one";
  const auto before = FilesEndingWith(dir / "sendlist", "beforesend.txt");
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(FileLines(before[0]),
            (Strings{u"13000000001", u"13000000002", u"13900000001", u"13900000002", u"18900000001"}));
}

TEST_F(SendFixture, LibraryNumbersAreSentInFullAndRecordedMasked) {
  store.AddLibraryNumbers({u"13900000011", u"13900000022"});
  store.AddNumbers({u"13900000011"});
  Send();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].numbers, u"13900000011,13900000022");
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(FileLines(rows.rows.begin()->second.SendList), (Strings{u"13900000011", u"139000000**"}));
}

TEST_F(SendFixture, OfflineSendsAndWritesNothing) {
  store.AddNumbers({u"13900000001", u"13000000001"});
  int checks = 0;
  hooks.CheckOnline = [&] {
    ++checks;
    return false;
  };
  const TSendReport report = Send();
  EXPECT_TRUE(report.Offline);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(rows.rows.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "sendlist"));
}

TEST_F(SendFixture, FailingFromCallKKeepsWhatCameBeforeAndRecordsTheRest) {
  params.SMSEashSendCount = 1;
  store.AddNumbers({u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"});
  const std::size_t k = 3;  // the third call fails, and every one after it
  std::vector<int> acceptedAtFailure;
  answer = [&](const Call&) {
    if (calls.size() < k) return 0;
    if (acceptedAtFailure.empty()) {
      for (const auto& [id, row] : rows.rows) {
        if (row.Accepted) acceptedAtFailure.push_back(row.ListCount);
      }
    }
    return kTransportFailure;
  };
  int asked = 0;
  hooks.AskGoOn = [&](const TSendCall& c) {
    ++asked;
    EXPECT_EQ(c.Try, 3);
    return false;
  };
  const TSendReport report = Send();
  EXPECT_EQ(acceptedAtFailure, std::vector<int>{2}) << "the first two accepted batches were stored before call K";
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(calls.size(), 2u + 3u) << "no call after the user said stop";
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(report.UntriedNumbers, 2);
  EXPECT_EQ(report.Failures, 3);
  EXPECT_EQ(report.Totals[1], 3);
  int acceptedCount = 0, refusedCount = 0;
  for (const auto& [id, row] : rows.rows) (row.Accepted ? acceptedCount : refusedCount) += row.ListCount;
  EXPECT_EQ(acceptedCount, 2);
  EXPECT_EQ(refusedCount, 3) << "the failed batch and the two untried numbers";
}

TEST_F(SendFixture, StopRecordsTheUntriedAsFailed) {
  params.SMSEashSendCount = 2;
  store.AddNumbers({u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"});
  hooks.StopRequested = [this] { return calls.size() >= 1; };
  const TSendReport report = Send();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(report.UntriedNumbers, 3);
  EXPECT_EQ(report.FinalNotice().Kind, TNotice::TKind::Warning);
  ASSERT_EQ(rows.rows.size(), 2u);
  for (const auto& [id, row] : rows.rows) {
    EXPECT_EQ(row.ListCount, row.Accepted ? 2 : 3);
    if (!row.Accepted) {
      EXPECT_EQ(FileLines(row.SendList), (Strings{u"13900000003", u"13900000004", u"13900000005"}));
    }
  }
}

// The page paints its progress window and runs its message loop before
// every call: a call holds the window thread until it returns.
TEST_F(SendFixture, ThePageRunsBeforeEveryCallTriesIncluded) {
  request.SingleMode = false;
  request.Content = Repeat(u'a', 71);  // two parts for Mobile
  params.SMSEashSendCount = 1;
  store.AddNumbers({u"13900000001", u"13900000002"});
  // The first number's first part is refused twice, then accepted.
  answer = [](const Call& c) { return c.numbers == u"13900000001" && c.part == 0 && c.attempt < 3 ? 2 : 0; };
  std::u16string events;
  hooks.BeforeCall = [&events] { events += u"b"; };
  hooks.Send = [&events, send = hooks.Send](const TSendCall& c) {
    events += u"c";
    return send(c);
  };
  Send();
  EXPECT_EQ(calls.size(), 6u) << "three tries and one for the first number, one per part for the second";
  EXPECT_EQ(events, u"bcbcbcbcbcbc");
}

// A Stop clicked while a call was out is seen before the next call, be it a
// retry, the next part or the next batch; what was not sent is recorded as
// failed.
TEST_F(SendFixture, AStopSeenBeforeACallEndsTheSendThere) {
  const struct {
    const char* what;
    int contentLength;  // 71: two parts for Mobile
    int answer;         // of every call
    std::vector<std::u16string> numbers;
    int untried;
    std::u16string notice;  // the closing warning
  } cases[] = {
      {"before a retry", 10, kTransportFailure, {u"13900000001"}, 0,
       u"部分号码未发送成功，请到短信管理中检查发送失败的短信！\r\n余额不足"},
      {"before the next part", 71, 0, {u"13900000001"}, 0, u"部分号码未发送成功，请到短信管理中检查发送失败的短信！"},
      {"before the next batch", 10, 0, {u"13900000001", u"13900000002"}, 1,
       u"部分号码未发送成功，请到短信管理中检查发送失败的短信！"},
  };
  for (const auto& c : cases) {
    calls.clear();
    rows.rows.clear();
    rows.pending.clear();
    store.Clear();
    request.SingleMode = false;
    request.Content = Repeat(u'a', c.contentLength);
    params.SMSEashSendCount = 1;
    store.AddNumbers(c.numbers);
    answer = [&c](const Call&) { return c.answer; };
    int before = 0, asked = 0;
    bool stop = false;
    hooks.BeforeCall = [&] { stop = ++before == 2; };
    hooks.StopRequested = [&stop] { return stop; };
    hooks.AskGoOn = [&asked](const TSendCall&) { return ++asked, true; };
    const TSendReport report = Send();
    EXPECT_EQ(calls.size(), 1u) << c.what;
    EXPECT_TRUE(report.Stopped) << c.what;
    EXPECT_EQ(asked, 0) << c.what << ": a stop asks nothing";
    EXPECT_EQ(report.UntriedNumbers, c.untried) << c.what;
    EXPECT_EQ(report.FinalNotice(), (TNotice{TNotice::TKind::Warning, c.notice})) << c.what;
    int refused = 0;
    for (const auto& [id, row] : rows.rows) refused += row.Accepted ? 0 : 1;
    EXPECT_EQ(refused, 1) << c.what << ": what was not sent is stored as failed";
  }
}

TEST_F(SendFixture, ARefusalDoesNotAskToGoOn) {
  store.AddNumbers({u"13900000001"});
  answer = [](const Call&) { return 1; };
  int asked = 0;
  hooks.AskGoOn = [&](const TSendCall&) { return ++asked, false; };
  const TSendReport report = Send();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(report.Stopped);
}

TEST_F(SendFixture, AFailingRowOrFileDoesNotStopTheRest) {
  params.SMSEashSendCount = 1;
  store.AddNumbers({u"13900000001", u"13900000002", u"13000000001"});
  rows.failInsertsLeft = 1;  // Unicom's row fails
  const TSendReport report = Send();
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(report.StoreErrors.size(), 1u);
  EXPECT_NE(report.StoreErrorText().find(u"disk full"), std::u16string::npos);
  ASSERT_EQ(rows.rows.size(), 1u) << "Mobile's row";
  EXPECT_EQ(rows.rows.begin()->second.ListCount, 2);
}

TEST_F(SendFixture, AFolderThatCannotBeMadeFailsTheFilesButNotTheRows) {
  base::text::WriteFileBytes(dir / "blocked", "x");
  context.ListFolder = dir / "blocked";
  store.AddNumbers({u"13900000001", u"13900000002"});
  const TSendReport report = Send();
  ASSERT_EQ(report.StoreErrors.size(), 3u) << "the before-send, the pending batch's and the after file";
  EXPECT_NE(report.StoreErrors[1].find(u"wait.txt"), std::u16string::npos);
  EXPECT_TRUE(report.BeforeSendFile.empty());
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows.begin()->second.ListCount, 2);
  EXPECT_EQ(report.FinalNotice().Kind, TNotice::TKind::Info) << "the send itself succeeded";
}

TEST_F(SendFixture, ASendListFolderIsMadeWhenMissing) {
  context.ListFolder = dir / "program" / ".." / "sendlist2";
  std::filesystem::create_directories(dir / "program");
  store.AddNumbers({u"13900000001"});
  const TSendReport report = Send();
  EXPECT_TRUE(report.StoreErrors.empty());
  EXPECT_EQ(FilesEndingWith(dir / "sendlist2", "beforesend.txt").size(), 1u);
}

TEST_F(SendFixture, EveryBatchIsPendingUntilItsOutcomeIsStored) {
  params.SMSEashSendCount = 2;
  store.AddNumbers({u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"});
  std::vector<std::size_t> pendingAtCall;
  answer = [&](const Call&) {
    pendingAtCall.push_back(rows.pending.size());
    return 0;
  };
  Send();
  EXPECT_EQ(pendingAtCall, (std::vector<std::size_t>{3, 2, 1})) << "each batch is kept before any goes out";
  EXPECT_TRUE(rows.pending.empty());
  EXPECT_TRUE(FilesEndingWith(dir / "sendlist", "wait.txt").empty()) << "their files go with them";
}

// What a program killed at that moment leaves: everything before it. Not
// an std::exception, so that nothing on the road takes it for an error.
struct Killed {};

struct KilledSendFixture : SendFixture {
  const std::u16string file = (dir / "data.mdb").u16string();
  core::db::TADOConnection con{nullptr};
  KilledSendFixture() {
    core::db::CreateDeliveredDatabase(file);
    con.Open(file);
    params.SMSEashSendCount = 100;
    std::vector<std::u16string> numbers;
    for (int i = 0; i < 1000; ++i) numbers.push_back(u"1390000" + base::text::FromUtf8(std::to_string(1000 + i)));
    store.AddNumbers(numbers);
  }
  std::u16string Count(const std::u16string& where) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(u"select count(*) as n, cast(coalesce(sum(listcount), 0) as integer) as numbers from smssendlist where " + where);
    q.Open();
    return q.FieldByName(u"n").AsString() + u" rows, " + q.FieldByName(u"numbers").AsString() + u" numbers";
  }
  std::u16string SentFile() {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(u"select sendlist from smssendlist where smsfolder = 2");
    q.Open();
    return q.FieldByName(u"sendlist").AsString();
  }
};

TEST_F(KilledSendFixture, ABatchTheServiceAcceptedJustBeforeAKillKeepsItsRowAndIsNeverSentAgain) {
  // Killed right after the service accepted the 10th batch of 100.
  answer = [&](const Call&) {
    if (calls.size() == 10) throw Killed();
    return 0;
  };
  TDbSendRecordStore table(con);
  EXPECT_THROW(Send(table), Killed);
  EXPECT_EQ(Count(u"smsfolder = 2"), u"1 rows, 900 numbers");

  const TInterruptedSends left = RecoverInterruptedSends(con);
  EXPECT_EQ(left.UnknownBatches, 1);
  EXPECT_EQ(left.UnknownNumbers, 100);
  EXPECT_EQ(left.UntriedBatches, 0);
  EXPECT_EQ(Count(u"smsfolder = 2"), u"1 rows, 900 numbers");
  EXPECT_EQ(Count(u"smsfolder = 4"), u"1 rows, 100 numbers") << "shown waiting, outcome unknown";
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"select sendlist, smstype from smssendlist where smsfolder = 4");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"smstype").AsString(), u"结果未知") << "marked so every listing tells it apart";
  const Strings listed = FileLines(std::filesystem::path(q.FieldByName(u"sendlist").AsString()));
  ASSERT_EQ(listed.size(), 100u) << "with its numbers";
  EXPECT_EQ(listed.front(), calls.back().numbers.substr(0, 11));
  EXPECT_EQ(calls.size(), 10u) << "nothing sent again";
  EXPECT_EQ(RecoverInterruptedSends(con).UnknownBatches, 1) << "still shown at the start after";
}

TEST_F(KilledSendFixture, NumbersNeverTriedAreRecordedAsFailedAsStopRecordsThem) {
  // Killed while the 4th call was on the wire.
  answer = [&](const Call&) -> int {
    if (calls.size() == 4) throw Killed();
    return 0;
  };
  TDbSendRecordStore table(con);
  EXPECT_THROW(Send(table), Killed);
  const TInterruptedSends left = RecoverInterruptedSends(con);
  EXPECT_EQ(left.UnknownBatches, 1);
  EXPECT_EQ(left.UntriedBatches, 6);
  EXPECT_EQ(left.UntriedNumbers, 600);
  EXPECT_EQ(Count(u"smsfolder = 3"), u"6 rows, 600 numbers");
  EXPECT_EQ(Count(u"smsfolder = 2"), u"1 rows, 300 numbers");
  EXPECT_EQ(Count(u"smsfolder = 4"), u"1 rows, 100 numbers");
}

// The row's count is written after the batch is appended to its file.
struct KilledBeforeTheCount : TDbSendRecordStore {
  using TDbSendRecordStore::TDbSendRecordStore;
  int updatesLeft = 0;
  void Update(std::int64_t id, const std::u16string& sendList, int listCount) override {
    if (updatesLeft-- == 0) throw Killed();
    TDbSendRecordStore::Update(id, sendList, listCount);
  }
};

TEST_F(KilledSendFixture, ACountCutShortBehindItsNumberFileIsPutBackInAgreementAtTheNextStart) {
  KilledBeforeTheCount table(con);
  table.updatesLeft = 4;  // batches 1..5 counted, the 6th appended, then killed
  EXPECT_THROW(Send(table), Killed);
  EXPECT_EQ(FileLines(std::filesystem::path(SentFile())).size(), 600u);
  EXPECT_EQ(Count(u"smsfolder = 2"), u"1 rows, 500 numbers");

  const TInterruptedSends left = RecoverInterruptedSends(con);
  EXPECT_EQ(left.RowsMended, 1);
  EXPECT_EQ(Count(u"smsfolder = 2"), u"1 rows, 600 numbers") << "the row says what its file holds";
  EXPECT_EQ(left.UnknownBatches, 0) << "the 6th batch's outcome is the file's";
  EXPECT_EQ(Count(u"smsfolder = 4"), u"0 rows, 0 numbers");
  EXPECT_EQ(Count(u"smsfolder = 3"), u"4 rows, 400 numbers");
}

TEST_F(SendFixture, RowsInTheMessageTable) {
  const std::u16string file = (dir / "data.mdb").u16string();
  core::db::CreateDeliveredDatabase(file);
  core::db::TADOConnection con(nullptr);
  con.Open(file);
  TDbSendRecordStore table(con);

  request.SingleMode = false;
  request.Content = Repeat(u'a', 71);
  request.SchTime = u"20240501093000";
  store.AddNumbers({u"13900000001", u"13900000002", u"13000000001"});
  answer = [](const Call& c) { return c.part == 0 ? 3 : 0; };
  params.SMSEashSendCount = 1;
  Send(table);

  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"select loginid, sendlist, sendtext, sendtime, schetime, listcount, committime, sequence, smsfolder, "
           u"sendstatus from smssendlist order by smsfolder, listcount, sendlist");
  q.Open();
  struct Row {
    std::u16string sendlist, sendtext;
    int listcount;
    std::u16string committime, sequence;
    int folder, status;
  };
  std::vector<Row> got;
  for (q.First(); !q.Eof(); q.Next()) {
    EXPECT_EQ(q.FieldByName(u"loginid").AsString(), u"user");
    EXPECT_EQ(q.FieldByName(u"sendtime").AsString(), u"2024-05-01 09:30:00");
    EXPECT_EQ(q.FieldByName(u"schetime").AsString(), u"20240501093000");
    std::u16string list = q.FieldByName(u"sendlist").AsString();
    if (list.size() > 20) list = std::filesystem::path(list).filename().u16string();
    got.push_back(Row{list, q.FieldByName(u"sendtext").AsString(),
                      static_cast<int>(q.FieldByName(u"listcount").AsInteger()),
                      q.FieldByName(u"committime").AsString(), q.FieldByName(u"sequence").AsString(),
                      static_cast<int>(q.FieldByName(u"smsfolder").AsInteger()),
                      static_cast<int>(q.FieldByName(u"sendstatus").AsInteger())});
  }
  ASSERT_EQ(got.size(), 4u);
  // Accepted (folder 2, status 1): part 1 of each operator, with commit time and sequence.
  EXPECT_EQ(got[0].sendlist, u"13000000001");
  EXPECT_EQ(got[0].listcount, 1);
  EXPECT_EQ(got[0].sendtext, u"a");
  EXPECT_EQ(got[0].committime, u"2024-05-01 09:30:00");
  EXPECT_EQ(got[0].sequence, u"2024050109300012301");
  EXPECT_EQ(got[0].folder, 2);
  EXPECT_EQ(got[0].status, 1);
  EXPECT_EQ(got[1].listcount, 2);
  EXPECT_EQ(got[1].sequence, u"2024050109300012311");
  EXPECT_NE(got[1].sendlist.find(u"after.txt"), std::u16string::npos);
  // Refused (folder 3, status 0): part 0, no commit time, no sequence.
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(got[i].folder, 3);
    EXPECT_EQ(got[i].status, 0);
    EXPECT_EQ(got[i].committime, u"");
    EXPECT_EQ(got[i].sequence, u"");
    EXPECT_EQ(got[i].sendtext, Repeat(u'a', 70));
  }
  EXPECT_EQ(got[3].listcount, 2);
  EXPECT_NE(got[3].sendlist.find(u"fail.txt"), std::u16string::npos);
}

}  // namespace
