// The message store's bulk paths at 100,000 rows:
// - storing one reply of received records through the received-message
//   routine, against the plain SQLite C API inserting the same rows into the
//   same table of the same file (target: within 2x);
// - opening one folder of the page's listing with its count and first
//   screenful of cells (target: under 200 ms), beside
//   the same statement stepped through the C API (every row and cell, as a
//   listing read whole needs);
// - deleting and moving every row marked in the grid's bookmark list, the
//   list opened again afterwards (target: under 2 s).
// Times cover the measured work only, not making and filling the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport/fresh_database.h"
#include "benchsupport/table_rows.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/received/received_sms.h"
#include "core/store/message_store.h"
#include "ui/data/dbgrid/bookmark_list.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::u16string kText = u"您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！";
const base::text::TDateTime kNow = base::text::EncodeDateTime({2026, 3, 10, 12, 0, 0, 0});

using bench_support::FreshDatabase;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::vector<std::u16string> Reply(int rows) {
  std::vector<std::u16string> reply{u"sender,sendtime,content"};
  for (int i = 0; i < rows; ++i)
    reply.push_back(Ascii(std::to_string(13800000000LL + i)) + u",2026-03-10 " +
                    Ascii(std::to_string(10 + i % 10)) + u":00:00," + kText);
  return reply;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_StoreReceivedReply(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::vector<std::u16string> reply = Reply(rows);
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    const auto start = Clock::now();
    const core::TReceiveStoreResult r = core::StoreReceivedSMS(con, u"demo01", reply, kNow);
    state.SetIterationTime(Seconds(start));
    if (r.Stored != rows) state.SkipWithError("rows missing");
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// Text bound in place: every value outlives the step that reads it.
void Bind(sqlite3_stmt* st, int index, std::u16string_view text) {
  sqlite3_bind_text16(st, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

constexpr char16_t kReceivedInsert[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,smsfolder,"
    u"smstype) values (?,?,?,?,?,?,?,?,1,'接收')";

// The anchor's loop: the routine's statement in one transaction, the values
// every row shares bound once, the record's fields (split at its first two
// commas) bound in place.
bool StoreWithCApi(sqlite3* h, sqlite3_stmt* st, const std::vector<std::u16string>& reply) {
  bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  Bind(st, 1, u"demo01");
  Bind(st, 4, u"2026-03-10 12:00:00");
  Bind(st, 5, u"");
  sqlite3_bind_int(st, 6, 1);
  Bind(st, 8, u"");
  for (size_t i = 1; i < reply.size(); ++i) {
    const std::u16string_view record = reply[i];
    const size_t first = record.find(u',');
    const size_t second = record.find(u',', first + 1);
    Bind(st, 2, record.substr(0, first));
    Bind(st, 3, record.substr(second + 1));
    Bind(st, 7, record.substr(first + 1, second - first - 1));
    ok = sqlite3_step(st) == SQLITE_DONE && ok;
    sqlite3_reset(st);
  }
  return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// A reply of a thousand records stored both ways into two fresh files reads
// back the same, value for value and type for type.
bool AnchorStoresWhatTheRoutineStores() {
  const std::vector<std::u16string> reply = Reply(1000);
  FreshDatabase measured, anchor;
  core::db::TADOConnection a(nullptr), b(nullptr);
  a.Open(measured.File());
  b.Open(anchor.File());
  core::StoreReceivedSMS(a, u"demo01", reply, kNow);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(b.Handle(), kReceivedInsert, -1, &st, nullptr);
  const bool stored = StoreWithCApi(b.Handle(), st, reply);
  sqlite3_finalize(st);
  const std::vector<std::string> rows = bench_support::TableRows(a.Handle(), "smssendlist");
  return stored && rows.size() == 1000 && rows == bench_support::TableRows(b.Handle(), "smssendlist");
}

// The anchor: the best plain code for the same rows. The same table of a
// fresh delivered file (its folder index and date checks) opened by the same
// connection (page cache, journal, functions), the same statement and rows
// (StoreWithCApi), the statement prepared outside the timing.
void BM_StoreReceivedCApi(benchmark::State& state) {
  if (!AnchorStoresWhatTheRoutineStores()) {
    state.SkipWithError("the anchor stores other rows than the routine");
    return;
  }
  const int rows = static_cast<int>(state.range(0));
  const std::vector<std::u16string> reply = Reply(rows);
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare16_v2(con.Handle(), kReceivedInsert, -1, &st, nullptr);
    const auto start = Clock::now();
    if (!StoreWithCApi(con.Handle(), st, reply)) state.SkipWithError("insert failed");
    state.SetIterationTime(Seconds(start));
    sqlite3_finalize(st);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// A database whose received folder holds `rows` messages of demo01 in the listed days.
class FilledStore {
 public:
  explicit FilledStore(int rows) {
    con_.Open(fresh_.File());
    core::StoreReceivedSMS(con_, u"demo01", Reply(rows), kNow);
  }
  core::db::TADOConnection& Con() { return con_; }
  core::TFolderFilter Filter(int folder) const {
    return {u"demo01", folder, kNow - 7, kNow, u""};
  }

 private:
  FreshDatabase fresh_;
  core::db::TADOConnection con_{nullptr};
};

// Rows of a maximised grid on a large screen.
constexpr int kScreenRows = 60;

void BM_OpenFolder(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FilledStore store(rows);
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&store.Con());
  for (auto _ : state) {
    // What the page needs before it shows: the rows opened, their count for
    // the scroll bar and every cell of the first screenful.
    const auto start = Clock::now();
    core::OpenFolderMessages(q, store.Filter(1));
    const int count = q.RecordCount();
    std::size_t chars = 0;
    for (int row = 0; row < std::min(count, kScreenRows); ++row)
      for (int f = 0; f < q.FieldCount(); ++f) chars += q.DisplayText(row, f).size();
    state.SetIterationTime(Seconds(start));
    benchmark::DoNotOptimize(chars);
    if (count != rows) state.SkipWithError("rows missing");
  }
}

// The listing's statement alone through the C API, every cell read: what
// SQLite needs before any row is kept.
void BM_OpenFolderStatementCApi(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FilledStore store(rows);
  sqlite3* h = store.Con().Handle();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(h, core::kFolderMessagesSql, -1, &st, nullptr);
  for (auto _ : state) {
    const auto start = Clock::now();
    sqlite3_reset(st);
    Bind(st, 1, u"demo01");
    sqlite3_bind_int(st, 2, 1);
    Bind(st, 3, u"2026-03-03 00:00:00");
    Bind(st, 4, u"2026-03-10 23:59:59");
    Bind(st, 5, u"%%");
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++n;
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text16(st, c));
    }
    state.SetIterationTime(Seconds(start));
    if (n != rows) state.SkipWithError("rows");
  }
  sqlite3_finalize(st);
}
BENCHMARK(BM_OpenFolderStatementCApi)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

template <class Change>
void MarkedRows(benchmark::State& state, Change change) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FilledStore store(rows);
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&store.Con());
    core::OpenFolderMessages(q, store.Filter(1));
    dbgrid::TBookmarkList marked;
    marked.SetDataSet(&q);
    const auto start = Clock::now();
    marked.SelectAll();  // Ctrl+A
    const std::vector<std::int64_t> keys = core::MarkedKeys(q, marked.All());
    const int changed = change(store.Con(), keys);
    marked.Clear();
    q.Requery();
    state.SetIterationTime(Seconds(start));
    if (changed != rows || q.RecordCount() != 0) state.SkipWithError("not every row changed");
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_DeleteMarkedRows(benchmark::State& state) {
  MarkedRows(state, [](core::db::TADOConnection& con, const std::vector<std::int64_t>& keys) {
    return core::DeleteMessages(con, keys);
  });
}

void BM_MoveMarkedRows(benchmark::State& state) {
  MarkedRows(state, [](core::db::TADOConnection& con, const std::vector<std::int64_t>& keys) {
    return core::MoveMessages(con, keys, 3);
  });
}

BENCHMARK(BM_StoreReceivedReply)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StoreReceivedCApi)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenFolder)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteMarkedRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MoveMarkedRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
