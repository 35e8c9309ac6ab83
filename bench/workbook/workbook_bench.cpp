// Workbook files against the same cells as a CSV file with plain C++ streams:
// reading 60,000 rows x 3 columns, writing 60,000 rows x 5 columns. Both
// sides produce or take the program's UTF-16 text, so the CSV side converts
// from and to UTF-8 as a CSV import or export would.
#include <benchmark/benchmark.h>
#include <freexl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/workbook/cell_text.h"
#include "core/workbook/xls_files.h"

namespace {

namespace fs = std::filesystem;
using base::text::FromUtf8;
using base::text::ToUtf8;

// Both counts index Rows(), which is sized by kWriteRows, so kReadRows must not exceed kWriteRows.
constexpr int kReadRows = 60000;
constexpr int kWriteRows = 60000;

// Each instance makes its own directory, named from the steady clock's tick count. The destructor
// removes it with its contents and ignores errors through the error_code overload.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("sms-workbook-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Digits only, so widening each char to one UTF-16 unit is exact.
std::u16string Digits(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Row r of the data: a number, a Chinese message, a text number with a
// leading zero, and for the wider write a fraction and a name.
struct Row {
  double number;
  std::u16string message;
  std::u16string phone;
  double score;
  std::u16string name;
};

// The table is built on the first call, as a function-local static, and shared afterwards. Because
// BM_ReadXls builds its file before its loop, the table is already filled when any timed loop
// runs.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> v;
    v.reserve(kWriteRows);
    for (int r = 0; r < kWriteRows; ++r)
      v.push_back({13800000000.0 + r, u"尊敬的客户：您预订的房间已确认，编号" + Digits(r), u"0" + Digits(13900000000LL + r),
                   r + 0.25, u"客户" + Digits(r % 500)});
    return v;
  }();
  return rows;
}

void WriteXls3(const fs::path& file) {
  core::workbook::TXlsWorkbookFiles files;
  auto book = files.Create();
  for (int r = 0; r < kReadRows; ++r) {
    const Row& row = Rows()[r];
    // Workbook rows and columns are 1-based, so data row r goes to sheet row r + 1.
    book->SetNumber(r + 1, 1, row.number);
    book->SetText(r + 1, 2, row.message);
    book->SetText(r + 1, 3, row.phone);
  }
  book->SaveAs(file);
}

void WriteCsv3(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int r = 0; r < kReadRows; ++r) {
    const Row& row = Rows()[r];
    // The message contains only full-width commas, so splitting on the ASCII comma later yields
    // exactly three cells and no quoting is written.
    out << ToUtf8(core::workbook::NumberText(row.number)) << ',' << ToUtf8(row.message) << ',' << ToUtf8(row.phone) << '\n';
  }
}

void BM_ReadXls(benchmark::State& state) {
  TempDir dir;
  const auto file = dir / "read.xls";
  WriteXls3(file);
  core::workbook::TXlsWorkbookFiles files;
  // The file is built once outside the loop. Each iteration opens it anew and reads the text of
  // every cell in columns 1 to 3.
  for (auto _ : state) {
    auto book = files.Open(file);
    std::size_t chars = 0;
    for (int r = 1; r <= book->LastRow(); ++r)
      for (int c = 1; c <= 3; ++c) chars += book->CellText(r, c).size();
    // A file with the wrong row count is reported as an error instead of producing a misleadingly
    // fast time.
    if (book->LastRow() != kReadRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(chars);
  }
  // Items are cells: 60,000 rows times 3 per iteration, the same measure the other read benchmarks
  // use.
  state.SetItemsProcessed(state.iterations() * kReadRows * 3);
}

// An independent reader (FreeXL) on the same file, for comparison: opening
// (which decodes the whole file) and closing, without asking for any cell.
void BM_ReadXlsIndependentReaderOpenOnly(benchmark::State& state) {
  TempDir dir;
  const auto file = dir / "read.xls";
  WriteXls3(file);
  for (auto _ : state) {
    const void* handle = nullptr;
    // Only opening, selecting the first worksheet and closing are timed; no cell values are
    // fetched.
    if (freexl_open(file.string().c_str(), &handle) != FREEXL_OK) state.SkipWithError("open failed");
    freexl_select_active_worksheet(handle, 0);
    freexl_close(handle);
  }
  // Counted in cells like the other reads, even though none are fetched, so the rates line up side
  // by side.
  state.SetItemsProcessed(state.iterations() * kReadRows * 3);
}

void BM_ReadCsv(benchmark::State& state) {
  TempDir dir;
  const auto file = dir / "read.csv";
  WriteCsv3(file);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::size_t chars = 0;
    int rows = 0;
    // Each line is one row; cells are split at every comma, and each piece is converted from
    // UTF-8.
    while (std::getline(in, line)) {
      ++rows;
      std::size_t start = 0;
      for (;;) {
        const std::size_t comma = line.find(',', start);
        // For the last cell, comma is npos, so comma - start is huge and substr takes the rest of
        // the line. For "a,b,c" the pieces are "a", then "b" (start 2), then "c" (start 4).
        const std::u16string cell = FromUtf8(std::string_view(line).substr(start, comma - start));
        chars += cell.size();
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    if (rows != kReadRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kReadRows * 3);
}

void BM_WriteXls(benchmark::State& state) {
  TempDir dir;
  const auto file = dir / "write.xls";
  core::workbook::TXlsWorkbookFiles files;
  for (auto _ : state) {
    auto book = files.Create();
    // Column 3 holds the phone numbers with their leading zero and is set as a text column before
    // any cell is written.
    book->SetTextColumn(3);
    for (int r = 0; r < kWriteRows; ++r) {
      const Row& row = Rows()[r];
      book->SetNumber(r + 1, 1, row.number);
      book->SetText(r + 1, 2, row.message);
      book->SetText(r + 1, 3, row.phone);
      book->SetNumber(r + 1, 4, row.score);
      book->SetText(r + 1, 5, row.name);
    }
    // Column fitting and saving happen inside the timed loop, so both are part of the write time.
    book->AutoFitColumns();
    book->SaveAs(file);
  }
  state.SetItemsProcessed(state.iterations() * kWriteRows * 5);
}

void BM_WriteCsv(benchmark::State& state) {
  TempDir dir;
  const auto file = dir / "write.csv";
  for (auto _ : state) {
    // trunc rewrites the file from empty each iteration. close inside the loop puts the final
    // flush into the timing.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int r = 0; r < kWriteRows; ++r) {
      const Row& row = Rows()[r];
      out << ToUtf8(core::workbook::NumberText(row.number)) << ',' << ToUtf8(row.message) << ',' << ToUtf8(row.phone) << ','
          << ToUtf8(core::workbook::NumberText(row.score)) << ',' << ToUtf8(row.name) << '\n';
    }
    out.close();
  }
  state.SetItemsProcessed(state.iterations() * kWriteRows * 5);
}

BENCHMARK(BM_ReadXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXlsIndependentReaderOpenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
