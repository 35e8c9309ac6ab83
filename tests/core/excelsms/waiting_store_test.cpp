// The waiting messages on a freshly delivered database: what the listing
// shows and clearing removes (exactly the same rows, never a batch of the
// compose page's send road whose outcome is unknown), names and texts bound
// as they stand, and the send of the listed rows with each accepted row
// marked sent at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "core/db/db_fixture.h"
#include "core/excelsms/sheet_send.h"
#include "core/excelsms/waiting_store.h"

namespace core::excelsms {
namespace {

using Texts = std::vector<std::u16string>;

class WaitingStoreTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // folder, status, listcount, account, number: only the first three are
    // the page's (waiting single-number rows of "demo"); the compose page's
    // single-number failure (folder 3) is one of them.
    Exec(u"insert into smssendlist (smsfolder, sendstatus, listcount, loginid, sendlist, sendtext) values "
         u"(4, 0, 1, 'demo', '13800000001', '一'),"
         u"(3, 0, 1, 'demo', '13800000002', '二'),"
         u"(4, 0, 1, 'demo', '13800000003', '三'),"
         u"(3, 0, 5, 'demo', 'C:\\list\\fail.txt', '多个号码'),"
         u"(2, 1, 1, 'demo', '13800000004', '已发送'),"
         u"(4, 0, 1, 'other', '13800000005', '别的帐户'),"
         u"(1, 0, 1, 'demo', '13800000006', '接收')");
    // What the compose page's send road keeps of single-number batches of
    // "demo" (its part's sequence on each): a batch handed to the service
    // whose outcome never came back (a commit time, still waiting), the same
    // moved by the user to another folder, and one about to be handed over
    // (no commit time yet, waiting) are none of the page's; a batch never
    // handed over, recorded as failed at the next start, is.
    Exec(u"insert into smssendlist (smsfolder, sendstatus, listcount, loginid, sendlist, sendtext, committime, "
         u"\"sequence\") values "
         u"(4, 0, 1, 'demo', '13900000001', '结果未知', '2026-03-04 05:00:01', '2026030405000000001'),"
         u"(3, 0, 1, 'demo', '13900000002', '结果未知，移走', '2026-03-04 05:00:01', '2026030405000000001'),"
         u"(4, 0, 1, 'demo', '13900000003', '正要提交', NULL, '2026030405000000001'),"
         u"(3, 0, 1, 'demo', '13900000004', '未提交', NULL, '2026030405000000001')");
  }
  Texts Numbers(core::db::TADOQuery& q) {
    Texts out;
    for (const TWaitingRow& row : ListedRows(q)) out.push_back(row.Number);
    return out;
  }
  Texts AllNumbers() {
    auto& q = Query(u"select sendlist from smssendlist order by \"编号\"");
    q.Open();
    Texts out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
    return out;
  }
};

TEST_F(WaitingStoreTest, TheListingShowsTheAccountsWaitingSingleNumberRowsInTheirOrder) {
  auto& q = Query(u"");
  OpenWaitingMessages(q, u"demo");
  EXPECT_EQ(Numbers(q), (Texts{u"13800000001", u"13800000002", u"13800000003", u"13800000006", u"13900000004"}));
  OpenWaitingMessages(q, u"other");
  EXPECT_EQ(Numbers(q), (Texts{u"13800000005"}));
  OpenWaitingMessages(q, u"d'emo");
  EXPECT_TRUE(Numbers(q).empty()) << "the account is bound, quote and all";
}

TEST_F(WaitingStoreTest, ClearingRemovesExactlyWhatTheListingShows) {
  auto& q = Query(u"");
  OpenWaitingMessages(q, u"demo");
  const Texts listed = Numbers(q);
  EXPECT_EQ(ClearWaitingMessages(*con_, u"demo"), static_cast<int>(listed.size()));
  EXPECT_EQ(AllNumbers(), (Texts{u"C:\\list\\fail.txt", u"13800000004", u"13800000005", u"13900000001",
                                 u"13900000002", u"13900000003"}))
      << "the batches whose outcome is unknown stay";
  q.Requery();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(ClearWaitingMessages(*con_, u"' or 1=1 --"), 0);
  EXPECT_EQ(AllNumbers().size(), 6u);
}

TEST_F(WaitingStoreTest, ImportedTextsAreStoredAsTheyStand) {
  Exec(u"delete from smssendlist");
  {
    TWaitingMessageWriter writer(*con_, u"o'brien");
    writer.Begin();
    for (const char16_t* text : {u"It's 5 o'clock", u"'); drop table smssendlist; --", u"换行\r\n之后"})
      writer.Append(u"13800000001", text);
    writer.Commit();
  }
  auto& q = Query(u"");
  OpenWaitingMessages(q, u"o'brien");
  Texts texts;
  for (const TWaitingRow& row : ListedRows(q)) texts.push_back(row.Text);
  EXPECT_EQ(texts, (Texts{u"It's 5 o'clock", u"'); drop table smssendlist; --", u"换行\r\n之后"}));
}

// The service as the send sees it: a result per call, in order, and the
// calls as they came.
struct ScriptedService {
  std::vector<int> results;
  std::vector<std::u16string> calls;  // "number|text|schedule|sequence"
  int Send(const TWaitingRow& row, std::u16string_view schTime, std::u16string_view sequence) {
    calls.push_back(row.Number + u"|" + row.Text + u"|" + std::u16string(schTime) + u"|" + std::u16string(sequence));
    const int result = results.at(calls.size() - 1);
    if (result == 99) throw std::runtime_error("the program went down here");
    return result;
  }
};

class SheetSendTest : public WaitingStoreTest {
 protected:
  void SetUp() override {
    WaitingStoreTest::SetUp();
    // The imported rows of "demo" only; the listing's own cases are above.
    Exec(u"delete from smssendlist where not (loginid = 'demo' and smsfolder = 4 and \"sequence\" is null)");
    Exec(u"insert into smssendlist (smsfolder, sendstatus, listcount, loginid, sendlist, sendtext) values "
         u"(4, 0, 1, 'demo', '13800000007', '七')");
    query_ = &Query(u"");
    OpenWaitingMessages(*query_, u"demo");
    rows_ = ListedRows(*query_);
    ASSERT_EQ(rows_.size(), 3u);
  }
  TSheetSendReport Send(ScriptedService& service, const std::u16string& schTime = u"", int stopAfter = -1) {
    TDbSentRowMarks marks(*con_);
    TSheetSendHooks hooks;
    hooks.Send = [&service](const TWaitingRow& row, std::u16string_view sch, std::u16string_view seq) {
      return service.Send(row, sch, seq);
    };
    hooks.Clock = [] { return base::text::EncodeDateTime({2024, 5, 1, 9, 30, 15, 0}); };
    int done = 0;
    hooks.Progress = [&done](int d, int) { done = d; };
    hooks.StopRequested = [this, &done, stopAfter] { return done == stopAfter || stopClicked_; };
    hooks.BeforeCall = [this] {
      if (beforeCall_) beforeCall_();
    };
    return SendWaitingRows(rows_, schTime, u"20240501093015123", hooks, marks);
  }
  // "number|folder|status|sequence|committime|sendtime|schetime" in row order.
  Texts Stored() {
    auto& q = Query(u"select sendlist, smsfolder, sendstatus, \"sequence\", committime, sendtime, schetime "
                    u"from smssendlist order by \"编号\"");
    q.Open();
    Texts out;
    for (q.First(); !q.Eof(); q.Next()) {
      std::u16string row;
      for (int f = 0; f < q.FieldCount(); ++f) row += (f ? u"|" : u"") + q.Fields(f).AsString();
      out.push_back(row);
    }
    return out;
  }
  core::db::TADOQuery* query_ = nullptr;
  std::vector<TWaitingRow> rows_;
  // The page's turn before each call, and its Stop button.
  std::function<void()> beforeCall_;
  bool stopClicked_ = false;
};

TEST_F(SheetSendTest, TheSecondOfThreeRefusedKeepsTheSequenceRule) {
  ScriptedService service{{0, 1, 0}};
  const TSheetSendReport report = Send(service, u"2024-05-02 08:05:00");
  EXPECT_EQ(service.calls, (Texts{u"13800000001|一|2024-05-02 08:05:00|20240501093015123",
                                  u"13800000003|三|2024-05-02 08:05:00|20240501093015124",
                                  u"13800000007|七|2024-05-02 08:05:00|20240501093015124"}));
  EXPECT_EQ(Stored(), (Texts{u"13800000001|2|1|20240501093015123|2024-05-01 09:30:15|2024-05-01 09:30:15|2024-05-02 08:05:00",
                             u"13800000003|4|0||||",
                             u"13800000007|2|1|20240501093015124|2024-05-01 09:30:15|2024-05-01 09:30:15|2024-05-02 08:05:00"}));
  EXPECT_EQ(report.Accepted, 2);
  EXPECT_EQ(report.Refused, 1);
  EXPECT_FALSE(report.Stopped);
  query_->Requery();
  EXPECT_EQ(ListedRows(*query_).size(), 1u) << "the refused row stays listed";
}

TEST_F(SheetSendTest, ACrashMidSendLeavesEveryAcceptedRowSentAndTheRestWaiting) {
  // The third call never returns: what the first two did is already in the
  // file, seen by a connection of its own.
  ScriptedService service{{0, 0, 99}};
  EXPECT_THROW(Send(service), std::runtime_error);
  core::db::TADOConnection other(nullptr);
  other.Open(file_);
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&other);
  q.SetSQL(u"select sendlist, smsfolder, sendstatus from smssendlist order by \"编号\"");
  q.Open();
  Texts seen;
  for (q.First(); !q.Eof(); q.Next())
    seen.push_back(q.Fields(0).AsString() + u"|" + q.Fields(1).AsString() + u"|" + q.Fields(2).AsString());
  EXPECT_EQ(seen, (Texts{u"13800000001|2|1", u"13800000003|2|1", u"13800000007|4|0"}));
}

TEST_F(SheetSendTest, AStopEndsTheSendBeforeTheNextRow) {
  ScriptedService service{{0, 0, 0}};
  const TSheetSendReport report = Send(service, u"", 1);
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(service.calls.size(), 1u);
  EXPECT_EQ(Stored(), (Texts{u"13800000001|2|1|20240501093015123|2024-05-01 09:30:15|2024-05-01 09:30:15|",
                             u"13800000003|4|0||||", u"13800000007|4|0||||"}));
}

TEST_F(SheetSendTest, ThePageRunsBeforeEachCallAndAStopClickedDuringACallEndsTheSendThere) {
  ScriptedService service{{0, 0, 0}};
  std::vector<std::size_t> callsBefore;  // calls made when the page ran
  beforeCall_ = [&] {
    callsBefore.push_back(service.calls.size());
    // Clicked while the second row's call was out.
    if (service.calls.size() == 2) stopClicked_ = true;
  };
  const TSheetSendReport report = Send(service);
  EXPECT_EQ(callsBefore, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(service.calls.size(), 2u);
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(Stored()[2], u"13800000007|4|0||||") << "the third row still waits";
}

TEST_F(SheetSendTest, ARowClearedMeanwhileIsNotBroughtBack) {
  Exec(u"delete from smssendlist where sendlist = '13800000003'");
  ScriptedService service{{0, 0, 0}};
  Send(service);
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendstatus = 1"), u"2");
}

}  // namespace
}  // namespace core::excelsms
