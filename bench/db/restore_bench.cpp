// Making a restore ready from a 50 MB database: the copy beside the live
// file, the open as the program opens its database and the full check of
// the copy. The anchor does the same work with the plain C API: the file
// copied, opened and checked with one statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "base/text/encoding.h"
#include "benchsupport/fresh_database.h"
#include "core/db/database_copy.h"

namespace {

namespace fs = std::filesystem;

// A database of the delivered schema grown to about `megabytes` MB with
// sent-message rows (about 530 bytes each with their index), made once.
const fs::path& ChosenFile(int megabytes) {
  static bench_support::FreshDatabase fresh("sms-restore-bench");
  static const fs::path file = [&] {
    const fs::path path(fresh.File());
    sqlite3* h = nullptr;
    sqlite3_open(path.string().c_str(), &h);
    const std::string rows = std::to_string(megabytes * 1024 * 1024 / 530);
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows +
        ") INSERT INTO smssendlist (loginid, sendlist, sendtext, sendstatus, listcount, smsfolder)"
        " SELECT 'demo', 13800000000 + i, hex(randomblob(100)), 1, 1, 2 FROM n; COMMIT;";
    sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return path;
  }();
  return file;
}

fs::path LiveBeside(const fs::path& chosen) { return chosen.parent_path() / "live.mdb"; }

void BM_StageRestore(benchmark::State& state) {
  const fs::path& chosen = ChosenFile(static_cast<int>(state.range(0)));
  state.counters["MB"] = static_cast<double>(fs::file_size(chosen)) / (1024 * 1024);
  for (auto _ : state) {
    core::db::TStagedRestore restore(chosen, LiveBeside(chosen));
    benchmark::DoNotOptimize(restore.StagedFile());
  }
}

void BM_CopyAndCheckWithCApi(benchmark::State& state) {
  const fs::path& chosen = ChosenFile(static_cast<int>(state.range(0)));
  const fs::path copy = LiveBeside(chosen).string() + ".copy";
  for (auto _ : state) {
    fs::copy_file(chosen, copy, fs::copy_options::overwrite_existing);
    sqlite3* h = nullptr;
    sqlite3_open_v2(copy.string().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    sqlite3_step(st);
    benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    fs::remove(copy);
  }
}

BENCHMARK(BM_StageRestore)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAndCheckWithCApi)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
