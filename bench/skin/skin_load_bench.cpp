// Reading each of the program's skins into its elements: unpacking, the ini,
// every picture, the frame counts and the composed combo and tool-bar
// pictures. Throughput counts the pixels of the skin's pictures, as a load
// should be linear in them.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "skin/engine/elements/skin_ini_loader.h"
#include "skingen/palette.h"
#include "skingen/skin_art.h"
#include "skingen/skin_file.h"

namespace {

void LoadShippedSkin(benchmark::State& state) {
  const skingen::TPalette& palette = skingen::SkinPalettes().at(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::uint8_t> file = skingen::BuildSkinFile(palette);
  std::int64_t pixels = 0;
  for (const skingen::TSkinPicture& p : skingen::DrawSkinPictures(palette))
    pixels += static_cast<std::int64_t>(p.pixels.Width()) * p.pixels.Height();
  skin::TSkinLoadEnvironment env;
  env.verticalScrollWidth = 16;
  for (auto _ : state) {
    std::optional<skin::TSkinModel> model = skin::LoadSkinModel(file, env);
    if (!model) {
      state.SkipWithError("skin did not load");
      break;
    }
    benchmark::DoNotOptimize(model);
  }
  state.SetLabel(palette.fileName);
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["picture_pixels"] = static_cast<double>(pixels);
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(LoadShippedSkin)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
