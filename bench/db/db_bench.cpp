// Times of the write benchmarks cover the inserts and the commit only, not
// making the fresh database file or the numbers inserted.
//
// The query component against SQLite's C API on the send road's insert, and
// the cost of opening a large customer list and reading a page of it.
//
// The insert's anchor is the plain C API doing the same work as tightly as it
// can be written: the same table of the delivered file (its index and date
// checks), the same connection set-up (page cache, journal), values bound in
// place and the row-independent ones bound once. A second line shows the same
// loop on a table without the date checks: what the checks cost, not the
// anchor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "benchsupport/fresh_database.h"
#include "benchsupport/table_rows.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/schema.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kSendInsert[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,smsfolder,"
    u"sendstatus)\nvalues(:Ploginid,:Psendlist,:Psendtext,:Psendtime,:Pschetime,:plistcount,:pcommittime,:psequence,"
    u":psmsfolder,:psendstatus)";
const std::u16string kText = u"尊敬的客户：您预订的房间已确认，欢迎光临！退订回复TD";

using bench_support::FreshDatabase;

std::u16string Number(std::int64_t i) {
  const std::string s = std::to_string(13800000000LL + i);
  return std::u16string(s.begin(), s.end());
}

// The numbers the insert benchmarks write, made once for all of them.
const std::vector<std::u16string>& SendNumbers(int rows) {
  static std::vector<std::u16string> numbers;
  for (int i = static_cast<int>(numbers.size()); i < rows; ++i) numbers.push_back(Number(i));
  return numbers;
}

// The measured code: the send road's rows through the query component, every
// parameter set for every row as the send records are written.
void InsertThroughQuery(core::db::TADOConnection& con, core::db::TADOQuery& q, const std::vector<std::u16string>& numbers,
                        int rows) {
  con.BeginTrans();
  for (int i = 0; i < rows; ++i) {
    q.ParamByName(u"Ploginid").SetAsString(u"demo01");
    q.ParamByName(u"Psendlist").SetAsString(numbers[static_cast<std::size_t>(i)]);
    q.ParamByName(u"Psendtext").SetAsString(kText);
    q.ParamByName(u"Psendtime").SetAsString(u"2024-05-01 09:30:00");
    q.ParamByName(u"Pschetime").SetAsString(u"");
    q.ParamByName(u"plistcount").SetAsString(u"1");
    q.ParamByName(u"pcommittime").SetAsString(u"2024-05-01 09:30:00");
    q.ParamByName(u"psequence").SetAsString(u"20240501093000123");
    q.ParamByName(u"psmsfolder").SetAsString(u"2");
    q.ParamByName(u"psendstatus").SetAsInteger(1);
    q.ExecSQL();
  }
  con.CommitTrans();
}

// Text bound in place: every value outlives the step that reads it.
void BindStatic(sqlite3_stmt* st, int index, std::u16string_view text) {
  sqlite3_bind_text16(st, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

// The anchor's loop: the same statement and stored values as the query's
// rows, in one transaction. Only the number changes from row to row, so the
// other values are bound once, in the type their column keeps (listcount and
// smsfolder as numbers; the query hands them over as text and the columns'
// affinity turns them into the same numbers); every text is bound in place.
bool InsertWithCApi(sqlite3* h, sqlite3_stmt* st, const std::vector<std::u16string>& numbers, int rows) {
  static constexpr std::u16string_view kSendTime = u"2024-05-01 09:30:00";
  static constexpr std::u16string_view kSequence = u"20240501093000123";
  bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  BindStatic(st, 1, u"demo01");
  BindStatic(st, 3, kText);
  BindStatic(st, 4, kSendTime);
  BindStatic(st, 5, u"");
  sqlite3_bind_double(st, 6, 1);
  BindStatic(st, 7, kSendTime);
  BindStatic(st, 8, kSequence);
  sqlite3_bind_int(st, 9, 2);
  sqlite3_bind_int(st, 10, 1);
  for (int i = 0; i < rows; ++i) {
    BindStatic(st, 2, numbers[static_cast<std::size_t>(i)]);
    ok = sqlite3_step(st) == SQLITE_DONE && ok;
    sqlite3_reset(st);
  }
  return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// The anchor's loop with its statement prepared outside the timing; the
// iteration time is the insert alone.
void TimeInsertWithCApi(benchmark::State& state, sqlite3* h, const std::vector<std::u16string>& numbers, int rows) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(h, kSendInsert, -1, &st, nullptr);
  const auto start = std::chrono::steady_clock::now();
  if (!InsertWithCApi(h, st, numbers, rows)) state.SkipWithError("insert failed");
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  sqlite3_finalize(st);
}

// A thousand rows written both ways into two fresh files read back the same,
// value for value and type for type: the anchor does the measured work.
bool AnchorStoresWhatTheQueryStores() {
  const std::vector<std::u16string>& numbers = SendNumbers(1000);
  FreshDatabase measured, anchor;
  core::db::TADOConnection a(nullptr), b(nullptr);
  a.Open(measured.File());
  b.Open(anchor.File());
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&a);
  q.SetSQL(kSendInsert);
  InsertThroughQuery(a, q, numbers, 1000);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(b.Handle(), kSendInsert, -1, &st, nullptr);
  const bool inserted = InsertWithCApi(b.Handle(), st, numbers, 1000);
  sqlite3_finalize(st);
  const std::vector<std::string> rows = bench_support::TableRows(a.Handle(), "smssendlist");
  return inserted && rows.size() == 1000 && rows == bench_support::TableRows(b.Handle(), "smssendlist");
}

void BM_InsertSendRowsThroughQuery(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::vector<std::u16string>& numbers = SendNumbers(rows);
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(kSendInsert);
    const auto start = std::chrono::steady_clock::now();
    InsertThroughQuery(con, q, numbers, rows);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The anchor: a fresh delivered file opened by the same connection (so the
// same page cache, journal and functions), then the plain C API alone.
void BM_InsertSendRowsThroughCApi(benchmark::State& state) {
  if (!AnchorStoresWhatTheQueryStores()) {
    state.SkipWithError("the anchor stores other rows than the query");
    return;
  }
  const int rows = static_cast<int>(state.range(0));
  const std::vector<std::u16string>& numbers = SendNumbers(rows);
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    TimeInsertWithCApi(state, con.Handle(), numbers, rows);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The smssendlist columns and index as the delivered file has them, with no
// checks and no triggers, on a file set up as the connection sets up its own
// (text encoding, journal, page cache).
constexpr char kBareSendTable[] =
    "PRAGMA encoding='UTF-16le'; PRAGMA journal_mode=DELETE; PRAGMA cache_size=-65536;"
    "CREATE TABLE smssendlist (\"编号\" INTEGER PRIMARY KEY AUTOINCREMENT, loginid VARCHAR(50), "
    "sendlist VARCHAR(100), sendtext VARCHAR(140), sendtime DATETIME, schetime VARCHAR(50), listcount DOUBLE, "
    "committime DATETIME, \"sequence\" VARCHAR(20), smsfolder INT, sendstatus SMALLINT, "
    "smstype VARCHAR(50) DEFAULT '发送', \"read\" INT DEFAULT 0);"
    "CREATE INDEX smssendlist_folder ON smssendlist (loginid, smsfolder);";

// Not the anchor: the anchor's loop on a table without the date checks, to
// show what they cost.
void BM_InsertSendRowsThroughBareCApi(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::vector<std::u16string>& numbers = SendNumbers(rows);
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() /
        ("sms-db-bench-bare-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    const std::string file = (dir / "bare.db").string();
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (sqlite3_exec(h, kBareSendTable, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("no table");
    TimeInsertWithCApi(state, h, numbers, rows);
    sqlite3_close(h);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_AppendPostThroughQuery(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(u"select * from smssendList where loginid=:pid and sendstatus = 0 and listcount =1 ");
    q.ParamByName(u"pid").SetAsString(u"demo01");
    q.Open();
    const auto start = std::chrono::steady_clock::now();
    con.BeginTrans();
    for (int i = 0; i < rows; ++i) {
      q.Append();
      q.FieldByName(u"loginid").SetAsString(u"demo01");
      q.FieldByName(u"sendtext").SetAsString(kText);
      q.FieldByName(u"sendlist").SetAsString(Number(i));
      q.FieldByName(u"listcount").SetAsInteger(1);
      q.FieldByName(u"sendstatus").SetAsInteger(0);
      q.FieldByName(u"smsfolder").SetAsInteger(4);
      q.Post();
    }
    con.CommitTrans();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// 100,000 customers, as a large address book holds.
class CustomerBook {
 public:
  explicit CustomerBook(int rows) {
    con_.Open(fresh_.File());
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con_);
    q.SetSQL(u"insert into customer (customergroupid,name,mobile,sex,birthday,fposition,company,address,postcode) "
             u"values ('(1)(3)',:n,:m,'男','1980-01-02','经理','某某酒店管理有限公司','北京市朝阳区某路100号','100000')");
    con_.BeginTrans();
    for (int i = 0; i < rows; ++i) {
      q.ParamByName(u"n").SetAsString(u"客户" + Number(i).substr(6));
      q.ParamByName(u"m").SetAsString(Number(i));
      q.ExecSQL();
    }
    con_.CommitTrans();
  }
  core::db::TADOConnection& Connection() { return con_; }

 private:
  FreshDatabase fresh_;
  core::db::TADOConnection con_{nullptr};
};

void BM_OpenCustomerQuery(benchmark::State& state) {
  CustomerBook book(static_cast<int>(state.range(0)));
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&book.Connection());
  q.SetSQL(u"select * from customer where 1=1 ");
  for (auto _ : state) {
    q.Close();
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

// What a grid reads to paint its last page: 30 rows of every column as text.
void BM_ReadLastPageText(benchmark::State& state) {
  CustomerBook book(static_cast<int>(state.range(0)));
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&book.Connection());
  q.SetSQL(u"select * from customer where 1=1 ");
  q.Open();
  for (auto _ : state) {
    std::size_t chars = 0;
    for (int row = q.DisplayRowCount() - 30; row < q.DisplayRowCount(); ++row)
      for (int f = 0; f < q.FieldCount(); ++f) chars += q.DisplayText(row, f).size();
    benchmark::DoNotOptimize(chars);
  }
}

BENCHMARK(BM_InsertSendRowsThroughQuery)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_InsertSendRowsThroughCApi)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_InsertSendRowsThroughBareCApi)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_AppendPostThroughQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_OpenCustomerQuery)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLastPageText)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
