// Unpacking speed of skin files: the largest of the program's own skins, a
// 4 MB container of picture-like entries, and the two ends of the code (no
// matches at all, nearly nothing but matches). Throughput counts unpacked bytes.
// Each input has a reference line beside it: the same file loaded through
// the first decoder (earlier_unpack.h), so the speed-up over it reads as a
// ratio on the same machine and run, and a regression shows as that ratio
// shrinking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "earlier_unpack.h"
#include "skin/container/skin_reader.h"
#include "skin/image/bmp_file.h"
#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"
#include "skingen/palette.h"
#include "skingen/skin_art.h"
#include "skingen/skin_file.h"

namespace {

std::vector<std::uint8_t> LargestShippedSkin() {
  std::vector<std::uint8_t> largest;
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    std::vector<std::uint8_t> file = skingen::BuildSkinFile(palette);
    if (file.size() > largest.size()) largest = std::move(file);
  }
  return largest;
}

// Skin pictures in bulk: the pictures of the four skins again and again,
// each round tinted differently so no round repeats an earlier one.
std::vector<std::uint8_t> FourMegabyteContainer() {
  std::vector<skin::TSkinEntry> entries;
  std::size_t total = 0;
  for (int round = 0; total < 4u * 1024 * 1024; ++round) {
    for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
      for (skingen::TSkinPicture& picture : skingen::DrawSkinPictures(palette)) {
        skin::TPixelBuffer& p = picture.pixels;
        for (int y = 0; y < p.Height(); ++y) {
          for (int x = 0; x < p.Width(); ++x) {
            const skin::TColor c = p.Pixel(x, y);
            p.SetPixel(x, y, skin::MakeColor(skin::RedOf(c), skin::GreenOf(c), (skin::BlueOf(c) + round * 7) & 0xFF));
          }
        }
        entries.push_back({std::to_string(round) + picture.name, skin::WriteBmp(p)});
        total += entries.back().data.size();
      }
    }
  }
  return skin::PackSkinFile(skin::BuildSkinContainer(entries));
}

void Unpack(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> unpacked;
  if (!skin::TSkinReader::Unpack(file, unpacked)) throw std::runtime_error("benchmark input does not unpack");
  for (auto _ : state) {
    skin::TSkinReader reader;
    const bool loaded = reader.LoadFromStream(file);
    benchmark::DoNotOptimize(loaded);
    if (!loaded) state.SkipWithError("skin did not load");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(unpacked.size()));
  state.counters["packed_bytes"] = static_cast<double>(file.size());
  state.counters["unpacked_bytes"] = static_cast<double>(unpacked.size());
}

// The reference line: the same load with the body unpacked by the first
// decoder, whose output must be the same bytes.
void UnpackEarlier(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> unpacked, earlier;
  if (!skin::TSkinReader::Unpack(file, unpacked)) throw std::runtime_error("benchmark input does not unpack");
  if (!unpack_bench::EarlierUnpack(file, earlier) || earlier != unpacked) {
    state.SkipWithError("the first decoder unpacks other bytes");
    return;
  }
  for (auto _ : state) {
    skin::TSkinReader reader;
    std::vector<std::uint8_t> body;
    const bool loaded = unpack_bench::EarlierUnpack(file, body) && reader.LoadUnpacked(body);
    benchmark::DoNotOptimize(loaded);
    if (!loaded) state.SkipWithError("skin did not load");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(unpacked.size()));
}

const std::vector<std::uint8_t>& LargestShippedSkinFile() {
  static const std::vector<std::uint8_t> file = LargestShippedSkin();
  return file;
}

const std::vector<std::uint8_t>& FourMegabyteFile() {
  static const std::vector<std::uint8_t> file = FourMegabyteContainer();
  return file;
}

// The slow end: bytes that do not compress, every one a literal through the
// adaptive tree.
const std::vector<std::uint8_t>& IncompressibleFile() {
  static const std::vector<std::uint8_t> file = [] {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> bytes(1024 * 1024);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return skin::PackSkinFile(skin::BuildSkinContainer({{"noise.bin", bytes}}));
  }();
  return file;
}

// The fast end: long runs of one byte, nearly every symbol a 60-byte match,
// so the time goes into moving bytes rather than into the tree.
const std::vector<std::uint8_t>& RunHeavyFile() {
  static const std::vector<std::uint8_t> file = [] {
    std::mt19937 rng(11);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1024 * 1024);
    while (bytes.size() < 1024 * 1024) {
      const std::size_t run = std::min<std::size_t>(200 + rng() % 4000, 1024 * 1024 - bytes.size());
      bytes.insert(bytes.end(), run, static_cast<std::uint8_t>(rng()));
    }
    return skin::PackSkinFile(skin::BuildSkinContainer({{"runs.bin", bytes}}));
  }();
  return file;
}

void BM_UnpackLargestShippedSkin(benchmark::State& state) { Unpack(state, LargestShippedSkinFile()); }
void BM_UnpackLargestShippedSkin_FirstDecoder(benchmark::State& state) {
  UnpackEarlier(state, LargestShippedSkinFile());
}
void BM_Unpack4MBContainer(benchmark::State& state) { Unpack(state, FourMegabyteFile()); }
void BM_Unpack4MBContainer_FirstDecoder(benchmark::State& state) { UnpackEarlier(state, FourMegabyteFile()); }
void BM_UnpackIncompressibleMegabyte(benchmark::State& state) { Unpack(state, IncompressibleFile()); }
void BM_UnpackIncompressibleMegabyte_FirstDecoder(benchmark::State& state) {
  UnpackEarlier(state, IncompressibleFile());
}
void BM_UnpackRunHeavyMegabyte(benchmark::State& state) { Unpack(state, RunHeavyFile()); }
void BM_UnpackRunHeavyMegabyte_FirstDecoder(benchmark::State& state) { UnpackEarlier(state, RunHeavyFile()); }

BENCHMARK(BM_UnpackLargestShippedSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackLargestShippedSkin_FirstDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack4MBContainer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack4MBContainer_FirstDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackIncompressibleMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackIncompressibleMegabyte_FirstDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackRunHeavyMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackRunHeavyMegabyte_FirstDecoder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
