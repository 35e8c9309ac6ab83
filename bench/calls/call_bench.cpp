// One incoming call at 100,000 customers and 100,000 earlier calls: the
// caller looked up among the customers, the call recorded, and the call
// list of today opened again (every row and cell read, as the list's grid
// reads it) - through the call store and the program's query, against the
// same three statements prepared once and stepped through the plain SQLite
// C API (target: under 50 ms a call). Each side fills a database of its
// own first; the writes of that fill can still be reaching the disk while the
// second side runs, so compare the sides run one at a time
// (--benchmark_filter=Store, then =CApi).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "base/text/datetime.h"
#include "benchsupport/demo_customers.h"
#include "benchsupport/fresh_database.h"
#include "core/calls/call_store.h"
#include "core/db/connection.h"
#include "core/db/query.h"

namespace {

constexpr int kCustomers = 100000;
constexpr int kCalls = 100000;
const base::text::TDateTime kToday = base::text::EncodeDateTime({2026, 12, 6});

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// 100,000 customers and 100,000 calls over the last 1,000 days (100 a day),
// every other one from a known customer.
struct TCallsDatabase {
  TCallsDatabase() {
    con.Open(fresh.File());
    bench_support::FillCustomers(con, kCustomers);
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&con);
    q.SetSQL(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) "
             u"values (:c, :n, :t, :t, 1, '标准间', 1, '未入住')");
    con.BeginTrans();
    for (int i = 0; i < kCalls; ++i) {
      const base::text::TDateTime at = kToday - (i % 1000) + (i % 86) / 100.0;
      q.ParamByName(u"c").SetValue(static_cast<std::int64_t>(i % 2 ? i % kCustomers + 1 : -1));
      q.ParamByName(u"n").SetValue(Ascii(std::to_string(13800000000LL + i % kCustomers)));
      q.ParamByName(u"t").SetValue(core::calls::CallTimeText(at));
      q.ExecSQL();
    }
    con.CommitTrans();
  }
  bench_support::FreshDatabase fresh{"sms-call-bench"};
  core::db::TADOConnection con{nullptr};
};


std::u16string CallerNumber(std::int64_t i) { return Ascii(std::to_string(13800000000LL + (i * 7919) % kCustomers)); }

// Each side gets a database of its own and the same number of calls, so
// both read call lists of the same lengths.
void BM_CallThroughTheStore(benchmark::State& state) {
  TCallsDatabase db;
  core::db::TADOQuery list(nullptr);
  list.SetConnection(&db.con);
  core::calls::OpenCallHistory(list, kToday, kToday);
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::u16string number = CallerNumber(++i);
    const core::calls::TCaller caller = core::calls::LookupCaller(db.con, number);
    core::calls::InsertCall(db.con, caller, number, kToday + 0.5);
    list.Requery();
    std::size_t cells = 0;
    for (list.First(); !list.Eof(); list.Next())
      for (int f = 0; f < list.FieldCount(); ++f) cells += list.Fields(f).AsString().size();
    benchmark::DoNotOptimize(cells);
    if (caller.CustomerId == core::calls::kNoCustomer) state.SkipWithError("caller not found");
  }
}

void BM_CallThroughTheCApi(benchmark::State& state) {
  TCallsDatabase db;
  sqlite3* h = db.con.Handle();
  sqlite3_stmt *lookup = nullptr, *insert = nullptr, *list = nullptr;
  sqlite3_prepare16_v2(h,
                       u"select customerid,name from customer where mobile = ?1 or txtuserdef1 = ?1 or "
                       u"txtuserdef2 = ?1 order by customerid limit 1",
                       -1, &lookup, nullptr);
  sqlite3_prepare16_v2(h,
                       u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) "
                       u"values (?,?,?,?,0,'',0,'')",
                       -1, &insert, nullptr);
  sqlite3_prepare16_v2(h,
                       u"SELECT customer.name,h.* FROM callHistory h left JOIN customer ON h.customerId = "
                       u"customer.customerid where h.calltime>=?1 and h.calltime<=?2 order by calltime desc",
                       -1, &list, nullptr);
  const std::u16string start = u"2026-12-06 00:00:00", end = u"2026-12-06 23:59:59", at = u"2026-12-06 12:00:00";
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::u16string number = CallerNumber(++i);
    sqlite3_bind_text16(lookup, 1, number.data(), static_cast<int>(number.size() * 2), SQLITE_STATIC);
    std::int64_t customer = -1;
    if (sqlite3_step(lookup) == SQLITE_ROW) customer = sqlite3_column_int64(lookup, 0);
    sqlite3_reset(lookup);
    sqlite3_bind_int64(insert, 1, customer);
    sqlite3_bind_text16(insert, 2, number.data(), static_cast<int>(number.size() * 2), SQLITE_STATIC);
    sqlite3_bind_text16(insert, 3, at.data(), static_cast<int>(at.size() * 2), SQLITE_STATIC);
    sqlite3_bind_text16(insert, 4, start.data(), static_cast<int>(start.size() * 2), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_bind_text16(list, 1, start.data(), static_cast<int>(start.size() * 2), SQLITE_STATIC);
    sqlite3_bind_text16(list, 2, end.data(), static_cast<int>(end.size() * 2), SQLITE_STATIC);
    std::size_t cells = 0;
    while (sqlite3_step(list) == SQLITE_ROW)
      for (int f = 0; f < sqlite3_column_count(list); ++f) cells += sqlite3_column_bytes16(list, f);
    sqlite3_reset(list);
    benchmark::DoNotOptimize(cells);
    if (customer < 0) state.SkipWithError("caller not found");
  }
  sqlite3_finalize(lookup);
  sqlite3_finalize(insert);
  sqlite3_finalize(list);
}

BENCHMARK(BM_CallThroughTheStore)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_CallThroughTheCApi)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
