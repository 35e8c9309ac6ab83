// skin_scroll_bench [STEPS] [ROUNDS]
// A skinned 1024x768 window filled by an owner-data list of 100,000 rows is
// scrolled by STEPS wheel steps (default 1,000), each step repainted before
// the next, ROUNDS times (default 5). The same window with the system's own
// scroll bars (the scroll-bar skin family taken out, everything else as it
// is) is the anchor; the two runs must end on the same top row. GDI objects
// are counted by probing the handle table with GetObjectType.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport/timing.h"
#include "benchsupport/window_pump.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "ui/application.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace {

using bench_support::Clock;
using bench_support::LiveGdiObjects;
using bench_support::Ms;
using bench_support::Pump;
using bench_support::Skinned;

struct TFigures {
  double median = 0;
  int top = -1;
  int gdiStart = 0, gdiEnd = 0;
  bool panels = false;
};

bool Run(const std::wstring& skinFile, bool skinnedBars, int steps, int rounds, TFigures& f) {
  skin::TFamilyCreator saved;
  if (!skinnedBars) saved = skin::RegisterControlFamily("TSkinScrollbar", nullptr);
  bool ok = true;
  {
    ui::TApplication application;
    auto* form = ui::CreateForm<ui::TForm>(nullptr);
    form->SetCaption(L"接收短信");
    form->SetBounds(0, 0, 1024, 768);
    auto* list = new ui::TListBox(form);
    list->SetParent(form);
    list->SetAlign(ui::TAlign::alClient);
    list->SetStyle(ui::TListBoxStyle::lbVirtual);
    list->OnData = [](ui::TWinControl*, int index, std::wstring& text) {
      text = L"13800" + std::to_wstring(100000 + index) + L"  您好，这是第 " + std::to_wstring(index + 1) + L" 条短信";
    };
    list->SetCount(100000);
    auto data = std::make_unique<skin::TSkinData>(form);
    data->BeginLoading();
    data->SetSkinFile(skinFile);
    data->SetActive(true);
    data->EndLoading();
    form->Show();
    for (int i = 0; i < 300 && !Skinned(form->Handle()); ++i) {
      Pump();
      Sleep(10);
    }
    skin::TSkinForm* skinned = Skinned(form->Handle());
    if (!skinned) {
      std::fprintf(stderr, "the window was not skinned\n");
      return false;
    }
    Pump();
    f.panels = skinned->FindSkinControl(list->Handle()) != nullptr;
    POINT centre = list->ClientToScreen(POINT{list->Width() / 2, list->Height() / 2});
    auto scroll = [&](int delta) {
      for (int i = 0; i < steps; ++i) {
        SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(centre.x, centre.y));
        UpdateWindow(list->Handle());
        Pump();
      }
      GdiFlush();
    };
    // A round first, so lazily made objects are in the starting count.
    scroll(-WHEEL_DELTA);
    scroll(WHEEL_DELTA);
    f.gdiStart = LiveGdiObjects();
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
      SendMessageW(list->Handle(), LB_SETTOPINDEX, 0, 0);
      Pump();
      const auto start = Clock::now();
      scroll(-WHEEL_DELTA);
      times.push_back(Ms(Clock::now() - start));
    }
    f.top = static_cast<int>(SendMessageW(list->Handle(), LB_GETTOPINDEX, 0, 0));
    std::sort(times.begin(), times.end());
    f.median = times[times.size() / 2];
    f.gdiEnd = LiveGdiObjects();
    ok = skinnedBars == f.panels;
    data.reset();
    delete form;
  }
  skin::FreeSkinManager();
  if (!skinnedBars) skin::RegisterControlFamily("TSkinScrollbar", saved);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skin_scroll_bench";
  std::filesystem::create_directories(folder);
  const skingen::TPalette& palette = skingen::SkinPalettes().front();
  const std::filesystem::path path = folder / palette.fileName;
  const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  TFigures anchor, skinned;
  skin::RegisterSkinManager();
  if (!Run(path.wstring(), false, steps, rounds, anchor)) return 1;
  skin::RegisterSkinManager();
  if (!Run(path.wstring(), true, steps, rounds, skinned)) return 1;
  std::printf("%d wheel steps over 100,000 rows: %.1f ms median of %d with skinned bars, %.1f ms with the system's "
              "(ratio %.2f)\n",
              steps, skinned.median, rounds, anchor.median, skinned.median / anchor.median);
  std::printf("top row after the steps: %d skinned, %d without\n", skinned.top, anchor.top);
  std::printf("GDI objects (probed): %d at start, %d at the end\n", skinned.gdiStart, skinned.gdiEnd);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (skinned.top != anchor.top) return 3;
  return skinned.gdiStart == skinned.gdiEnd ? 0 : 2;
}
