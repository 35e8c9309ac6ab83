// The booking page opened for a customer with 1,000 bookings, in a database
// of 100,000 customers and 100,000 calls: the opener's steps (history,
// card and booking filled, the page shown and painted), beside the history
// statement alone stepped through the plain SQLite C API with every cell
// read. The anchor runs on the page's own connection, so it searches the same
// table with the same indexes (the call history's customerId and callnum)
// under the same cache. Prints the median times (target: the page under
// 50 ms); it is not a test.
//
//   booking_bench.exe [bookings]      (default 1000)
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "addressbook/booking/book_info.h"
#include "benchsupport/demo_customers.h"
#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "core/calls/call_store.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;

constexpr int kCustomers = 100000;
constexpr int kCalls = 100000;
constexpr char16_t kNumber[] = u"13800000000";  // customer 1's mobile

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Calls over 1,000 days; the first `bookings` of them are customer 1's.
void FillCalls(core::db::TADOConnection& con, int bookings) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) "
           u"values (:c, :n, :t, :t, 2, '标准间', 1, :h)");
  const base::text::TDateTime today = base::text::EncodeDateTime({2026, 12, 6});
  con.BeginTrans();
  for (int i = 0; i < kCalls; ++i) {
    const bool mine = i < bookings;
    q.ParamByName(u"c").SetValue(static_cast<std::int64_t>(mine ? 1 : 2 + i % (kCustomers - 1)));
    q.ParamByName(u"n").SetValue(mine ? std::u16string(kNumber) : Ascii(std::to_string(13900000000LL + i)));
    q.ParamByName(u"t").SetValue(core::calls::CallTimeText(today - (i % 1000) + 0.5));
    q.ParamByName(u"h").SetValue(std::u16string(i % 3 ? u"未入住" : u"已入住"));
    q.ExecSQL();
  }
  con.CommitTrans();
}

std::size_t HistoryThroughTheCApi(sqlite3* h) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare16_v2(h, u"select * from callHistory where customerid = ?1 or callnum = ?2 order by calltime desc",
                       -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, 1);
  sqlite3_bind_text16(st, 2, kNumber, static_cast<int>(sizeof kNumber - 2), SQLITE_STATIC);
  std::size_t rows = 0, bytes = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    for (int f = 0; f < sqlite3_column_count(st); ++f) bytes += sqlite3_column_bytes16(st, f);
  }
  sqlite3_finalize(st);
  return bytes ? rows : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int bookings = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kCalls) : 1000;
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    ui::TMessageBoxScript boxes;
    ui::TApplication app;
    auto data = std::make_unique<core::db::TdmData>(nullptr, shared::ProgramDir());
    core::db::dmData = data.get();
    data->conData->ExecuteScript(u"insert into customergroup values (1, '客户'); insert into roomtype values ('标准间');");
    bench_support::FillCustomers(*data->conData, kCustomers);
    FillCalls(*data->conData, bookings);

    auto* page = ui::CreateForm<addressbook::TfrmBookInfo>(nullptr);
    page->SetBounds(0, 0, 1000, 700);
    std::vector<double> open, anchor;
    for (int i = 0; i < 7; ++i) {
      const auto t0 = Clock::now();
      page->CustomerID = 1;
      page->CallID = 1;
      page->CallNum = L"13800000000";
      page->RefreshHistory();
      page->FormShow(page);
      page->Show();
      page->Repaint();
      open.push_back(Ms(Clock::now() - t0));
      if (page->qryPhoneHistory->RecordCount() != bookings) throw std::runtime_error("the history is not whole");
      page->Hide();
      app.ProcessMessages();

      const auto t1 = Clock::now();
      if (HistoryThroughTheCApi(data->conData->Handle()) != static_cast<std::size_t>(bookings))
        throw std::runtime_error("the anchor's history is not whole");
      anchor.push_back(Ms(Clock::now() - t1));
    }
    std::printf("booking page for a customer with %d bookings (%d customers, %d calls)\n", bookings, kCustomers,
                kCalls);
    std::printf("  open the page (history + card + booking + paint), median of 7: %8.1f ms\n", Median(open));
    std::printf("  the history statement alone through the C API,   median of 7: %8.1f ms\n", Median(anchor));
    delete page;
    core::db::dmData = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
