// Any ini text as a skin's ini, over a container with pictures of awkward
// sizes: reading every element, composing the combo and tool-bar pictures
// and fixing the frame counts must never crash, and no count a painter
// divides by may end below 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "skin/engine/elements/skin_ini_loader.h"
#include "skin/image/bmp_file.h"
#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"

namespace {

const skin::TSkinReader& Pictures() {
  static const skin::TSkinReader reader = [] {
    std::vector<skin::TSkinEntry> entries;
    const int sizes[][2] = {{1, 1}, {40, 10}, {3, 50}, {200, 21}, {13, 13}};
    const char* names[] = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"};
    for (int i = 0; i < 5; ++i)
      entries.push_back({names[i], skin::WriteBmp(skin::TPixelBuffer(sizes[i][0], sizes[i][1], 0xFF00FF))});
    skin::TSkinReader r;
    if (!r.LoadFromStream(skin::PackSkinFile(skin::BuildSkinContainer(entries)))) std::abort();
    return r;
  }();
  return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skin::TQuickIni ini;
  ini.LoadFromStream(std::span(data, size));
  skin::TSkinLoadEnvironment env;
  env.trackPicture = skin::TPixelBuffer(5, 5);
  const skin::TSkinModel m = skin::LoadSkinIni(Pictures(), ini, env);
  for (const skin::TElementData* e : {&m.Left, &m.Right, &m.Top, &m.Bottom, &m.Title, &m.Buttons})
    if (e->Frame < 1) std::abort();
  for (const auto& e : m.Slots)
    if (e && e->Frame < 1) std::abort();
  for (const skin::TElementData& b : m.CaptionButtons)
    if (b.Frame < 1) std::abort();
  if (m.Buttons.CheckButtonFrame < 1 || m.Buttons.RadioButtonFrame < 1) std::abort();
  return 0;
}
