// The spreadsheet-message import of a sheet of 65,000 messages (titles and
// 65,000 rows written by our own writer): the workbook opened, every row
// judged and stored through the page's import into the waiting rows, in one
// transaction. The anchor opens the same workbook, reads the same two cells
// of every row and inserts them bare into the same table of a fresh file of
// the same schema, on a connection opened as the page's is (the program's
// own open: the same page cache, journal and locking), so only the work
// differs: one transaction, one prepared statement, the row's two values
// bound static and the four fixed ones bound once, no checks. Times cover
// opening the workbook and storing the rows, not making the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/text/decimal.h"
#include "benchsupport/fresh_database.h"
#include "core/db/connection.h"
#include "core/excelsms/sheet_import.h"
#include "core/excelsms/waiting_store.h"
#include "core/workbook/xls_files.h"

namespace {

namespace ce = core::excelsms;
using Clock = std::chrono::steady_clock;
constexpr int kRows = 65000;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The sheet, written once.
const std::filesystem::path& Sheet() {
  static const std::filesystem::path file = [] {
    const auto path = std::filesystem::temp_directory_path() / "sms-excelsms-import-bench.xls";
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Create();
    book->SetText(1, 1, u"手机号码");
    book->SetText(1, 2, u"短信内容");
    const char16_t* prefixes[] = {u"138", u"130", u"189", u"159"};
    for (int i = 0; i < kRows; ++i) {
      book->SetText(i + 2, 1, prefixes[i % 4] + base::text::Decimal(10000000 + i));
      book->SetText(i + 2, 2, u"尊敬的会员" + base::text::Decimal(i) + u"：您的积分已到账，请到前台兑换礼品。");
    }
    book->SaveAs(path);
    return path;
  }();
  return file;
}

core::TgParams Params() {
  core::TgParams p;
  p.ChinaMobileList = core::kDefaultChinaMobileList;
  p.ChinaUnicomList = core::kDefaultChinaUnicomList;
  p.ChinaTelecomList = core::kDefaultChinaTelecomList;
  p.SMSLengthLimit = {70, 70, 70, 56};
  return p;
}

void BM_PageImport(benchmark::State& state) {
  const core::TgParams params = Params();
  for (auto _ : state) {
    bench_support::FreshDatabase fresh("sms-excelsms-import");
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    const auto start = Clock::now();
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Open(Sheet());
    ce::TWaitingMessageWriter writer(con, u"demo");
    writer.Begin();
    int checkpoints = 0;
    ce::TSheetImportHooks hooks;
    hooks.RowDone = [&checkpoints](int done, int) {
      checkpoints += done % 10 == 0;
      return false;
    };
    const ce::TSheetImportResult r = ce::ImportSheetMessages(*book, params, writer, hooks);
    writer.Commit();
    state.SetIterationTime(Seconds(start));
    if (r.Imported != kRows) state.SkipWithError("rows missing");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void Bind(sqlite3_stmt* st, int index, const std::u16string& text) {
  sqlite3_bind_text16(st, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

void BM_AnchorReadAndBareInsert(benchmark::State& state) {
  for (auto _ : state) {
    bench_support::FreshDatabase fresh("sms-excelsms-anchor");
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    sqlite3* h = con.Handle();
    const auto start = Clock::now();
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Open(Sheet());
    book->ActivateSheet(1);
    const int last = book->LastRow();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "insert into smssendlist (loginid,sendtext,sendlist,listcount,sendstatus,smsfolder) "
                       "values (?,?,?,?,?,?)",
                       -1, &st, nullptr);
    const std::u16string login = u"demo";
    Bind(st, 1, login);
    sqlite3_bind_int(st, 4, 1);
    sqlite3_bind_int(st, 5, 0);
    sqlite3_bind_int(st, 6, 4);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    int stored = 0;
    for (int row = 2; row <= last; ++row) {
      const std::u16string number = book->CellText(row, 1);
      const std::u16string text = book->CellText(row, 2);
      Bind(st, 2, text);
      Bind(st, 3, number);
      stored += sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    state.SetIterationTime(Seconds(start));
    if (stored != kRows) state.SkipWithError("rows missing");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_PageImport)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AnchorReadAndBareInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
