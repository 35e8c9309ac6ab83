// Times of the write benchmarks cover the inserts and the commit only, not
// making the fresh database file.
//
// The query component against SQLite's C API on the send road's insert, and
// the cost of opening a large customer list and reading a page of it.
//
// Two anchors for the insert: the C API on the delivered file (its date
// checks included), and the bare C API on a table of the same columns (and
// the same index) with no checks or triggers at all, which is the floor
// the query component is measured against.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "benchsupport/fresh_database.h"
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

void BM_InsertSendRowsThroughQuery(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FreshDatabase fresh;
    db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(kSendInsert);
    const auto start = std::chrono::steady_clock::now();
    con.BeginTrans();
    for (int i = 0; i < rows; ++i) {
      q.ParamByName(u"Ploginid").SetAsString(u"demo01");
      q.ParamByName(u"Psendlist").SetAsString(Number(i));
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
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void Bind(sqlite3_stmt* st, int index, std::u16string_view text) {
  sqlite3_bind_text16(st, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
}

// The send road's rows inserted with the plain C API in one transaction;
// the iteration time is the insert alone.
void InsertSendRowsWithCApi(benchmark::State& state, sqlite3* h, int rows) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(h, kSendInsert, -1, &st, nullptr);
  const auto start = std::chrono::steady_clock::now();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < rows; ++i) {
    Bind(st, 1, u"demo01");
    Bind(st, 2, Number(i));
    Bind(st, 3, kText);
    Bind(st, 4, u"2024-05-01 09:30:00");
    Bind(st, 5, u"");
    Bind(st, 6, u"1");
    Bind(st, 7, u"2024-05-01 09:30:00");
    Bind(st, 8, u"20240501093000123");
    Bind(st, 9, u"2");
    sqlite3_bind_int(st, 10, 1);
    if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(st);
  }
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  sqlite3_finalize(st);
}

void BM_InsertSendRowsThroughCApi(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FreshDatabase fresh;
    // The same connection set-up, then the plain C API.
    db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    sqlite3* h = con.Handle();
    InsertSendRowsWithCApi(state, h, rows);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The smssendlist columns and index as the delivered file has them, with no
// checks and no triggers.
constexpr char kBareSendTable[] =
    "PRAGMA encoding='UTF-16le'; PRAGMA journal_mode=DELETE;"
    "CREATE TABLE smssendlist (\"编号\" INTEGER PRIMARY KEY AUTOINCREMENT, loginid VARCHAR(50), "
    "sendlist VARCHAR(100), sendtext VARCHAR(140), sendtime DATETIME, schetime VARCHAR(50), listcount DOUBLE, "
    "committime DATETIME, \"sequence\" VARCHAR(20), smsfolder INT, sendstatus SMALLINT, "
    "smstype VARCHAR(50) DEFAULT '发送', \"read\" INT DEFAULT 0);"
    "CREATE INDEX smssendlist_folder ON smssendlist (loginid, smsfolder);";

void BM_InsertSendRowsThroughBareCApi(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() /
        ("sms-db-bench-bare-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    const std::string file = (dir / "bare.db").string();
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (sqlite3_exec(h, kBareSendTable, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("no table");
    InsertSendRowsWithCApi(state, h, rows);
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
    db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    db::TADOQuery q(nullptr);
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
    db::TADOQuery q(nullptr);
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
  db::TADOConnection& Connection() { return con_; }

 private:
  FreshDatabase fresh_;
  db::TADOConnection con_{nullptr};
};

void BM_OpenCustomerQuery(benchmark::State& state) {
  CustomerBook book(static_cast<int>(state.range(0)));
  db::TADOQuery q(nullptr);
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
  db::TADOQuery q(nullptr);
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
