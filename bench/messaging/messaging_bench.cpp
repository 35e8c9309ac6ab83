// A million recipients: importing them from a text file into the recipient
// list, and preparing a send for them, each beside a plain C++ baseline over
// the same numbers (read + sort + unique; sort + unique + write).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/file_bytes.h"
#include "core/messaging/number_import.h"
#include "core/messaging/recipient_store.h"
#include "core/messaging/send_executor.h"
#include "core/messaging/send_plan.h"

namespace {

using namespace core::messaging;
namespace fs = std::filesystem;

constexpr int kNumbers = 1000000;

core::TgParams Params() {
  core::TgParams p;
  p.ChinaMobileList = core::kDefaultChinaMobileList;
  p.ChinaUnicomList = core::kDefaultChinaUnicomList;
  p.ChinaTelecomList = core::kDefaultChinaTelecomList;
  p.SMSLengthLimit = {70, 70, 70, 56};
  return p;
}

const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("sms-messaging-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// One number a line, CR LF: a million numbers of all operators in random
// order, about 2% repeated, some with blanks around them.
const fs::path& NumberFile() {
  static const fs::path file = [] {
    const char* prefixes[] = {"139", "138", "130", "131", "189", "180", "150", "186", "133"};
    std::mt19937_64 rng(42);
    std::string text;
    std::vector<std::string> made;
    made.reserve(kNumbers);
    for (int i = 0; i < kNumbers; ++i) {
      std::string n;
      if (i > 0 && rng() % 50 == 0) {
        n = made[rng() % made.size()];
      } else if (rng() % 100 == 0) {
        n = "0755" + std::to_string(10000000 + rng() % 90000000);
      } else {
        n = std::string(prefixes[rng() % 9]) + std::to_string(10000000 + rng() % 90000000);
      }
      made.push_back(n);
      if (i % 97 == 0) n = " " + n + "\t";
      text += n;
      text += "\r\n";
    }
    const fs::path f = Folder() / "numbers.txt";
    base::text::WriteFileBytes(f, text);
    return f;
  }();
  return file;
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  lines.reserve(kNumbers);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

void BM_Import_BareReadSortUnique(benchmark::State& state) {
  const fs::path& file = NumberFile();
  for (auto _ : state) {
    std::vector<std::string> lines = ReadLines(file);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_Import_BareReadSortUnique)->Unit(benchmark::kMillisecond);

// Read (GBK), split, trim, validate, classify, bulk-add, deduplicate, count.
void BM_Import_RecipientStore(benchmark::State& state) {
  const fs::path& file = NumberFile();
  const core::TgParams params = Params();
  for (auto _ : state) {
    TRecipientStore store(params);
    TNumberImport in = ReadNumberFile(file, store.Prefixes());
    store.AddNumbers(std::move(in.Accepted));
    store.FilterDuplicates();
    benchmark::DoNotOptimize(store.OperatorCounts());
    state.counters["listed"] = store.Count();
  }
}
BENCHMARK(BM_Import_RecipientStore)->Unit(benchmark::kMillisecond);

// The numbers of the list, in the list's order (sorted): what preparing a
// send starts from.
std::vector<std::u16string> ListedNumbers(const TRecipientStore& store) {
  std::vector<std::u16string> numbers;
  numbers.reserve(store.Entries().size());
  for (const TRecipient& r : store.Entries()) numbers.push_back(r.Number);
  return numbers;
}

// Writes one number a line, CR LF, in pieces of 64 KiB. The numbers are
// digits, whose GBK bytes are their character codes.
void WritePlainNumberFile(const fs::path& file, const std::vector<std::u16string>& numbers) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot create " + file.string());
  std::string chunk;
  chunk.reserve(64 * 1024 + 64);
  for (const std::u16string& n : numbers) {
    for (const char16_t c : n) chunk += static_cast<char>(c);
    chunk += "\r\n";
    if (chunk.size() >= 64 * 1024) {
      std::fwrite(chunk.data(), 1, chunk.size(), out);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  std::fclose(out);
}

// The anchor: the best plain code for the same input. The list's numbers in
// the list's own (sorted) order, as the plan takes its snapshot; copied,
// sorted, deduplicated and written as the same bytes to a new file, which is
// removed outside the timing as the plan's is. Classifying and batching are
// the plan's own work on top.
void BM_Prepare_PlainSortUniqueWrite(benchmark::State& state) {
  const core::TgParams params = Params();
  TRecipientStore store(params);
  store.AddNumbers(ReadNumberFile(NumberFile(), store.Prefixes()).Accepted);
  const std::vector<std::u16string> numbers = ListedNumbers(store);
  const fs::path file = Folder() / "plain.txt";
  {
    // The same bytes as the plan's file, or the figure means nothing.
    TSendPlan plan;
    PrepareRecipients(store.Entries(), params, 1000, plan);
    const fs::path planned = WriteBeforeSendFile(plan, Folder() / "sendlist-check", base::text::NowLocal());
    std::vector<std::u16string> copy = numbers;
    std::sort(copy.begin(), copy.end());
    copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
    WritePlainNumberFile(file, copy);
    const std::optional<std::string> theirs = base::text::ReadFileBytes(planned);
    if (!theirs || theirs != base::text::ReadFileBytes(file)) {
      state.SkipWithError("the plain file differs from the plan's");
    }
    fs::remove_all(Folder() / "sendlist-check");
    fs::remove(file);
  }
  for (auto _ : state) {
    std::vector<std::u16string> copy = numbers;
    std::sort(copy.begin(), copy.end());
    copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
    WritePlainNumberFile(file, copy);
    benchmark::DoNotOptimize(copy.size());
    state.PauseTiming();
    fs::remove(file);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Prepare_PlainSortUniqueWrite)->Unit(benchmark::kMillisecond);

// Snapshot, sort, deduplicate, classify, batch and the "beforesend.txt" file.
void BM_Prepare_SendPlan(benchmark::State& state) {
  const core::TgParams params = Params();
  TRecipientStore store(params);
  store.AddNumbers(ReadNumberFile(NumberFile(), store.Prefixes()).Accepted);
  const fs::path folder = Folder() / "sendlist";
  for (auto _ : state) {
    TSendPlan plan;
    PrepareRecipients(store.Entries(), params, 1000, plan);
    const fs::path file = WriteBeforeSendFile(plan, folder, base::text::NowLocal());
    benchmark::DoNotOptimize(plan.Batches.size());
    state.PauseTiming();
    fs::remove(file);
    state.counters["batches"] = static_cast<double>(plan.Batches.size());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Prepare_SendPlan)->Unit(benchmark::kMillisecond);

// One line of 200,000 comma-separated numbers.
void BM_Import_OneLongLine(benchmark::State& state) {
  const core::TgParams params = Params();
  std::u16string line;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string s = std::to_string(13900000000LL + i);
    line.append(s.begin(), s.end());
    line += u',';
  }
  for (auto _ : state) {
    TRecipientStore store(params);
    store.AddNumbers(ParseNumberText(line, store.Prefixes()).Accepted);
    benchmark::DoNotOptimize(store.Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Import_OneLongLine)->Arg(50000)->Arg(200000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
