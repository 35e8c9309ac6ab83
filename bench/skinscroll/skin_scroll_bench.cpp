// skin_scroll_bench [STEPS] [ROUNDS] [PASSES] [ONLY]
// A 1024x768 window filled by an owner-data list of 100,000 rows is scrolled
// by STEPS wheel steps (default 1,000), each step repainted before the next,
// ROUNDS times (default 3) in each of PASSES passes (default 2); the figure
// is the median of all rounds. Four windows take their turns in each pass:
//  - skinned: the framework's list in a skinned window (the subject);
//  - skin without bars: the same, with the scroll-bar skin family taken out
//    (so the list keeps the system's bars);
//  - no skin: the same framework window and list with no skin at all (the
//    skin's own cost per step is skinned against this);
//  - plain: the best plain Win32 code for the same work (see PlainRun).
// All must end on the same top row. GDI objects of the skinned window are
// counted by probing the handle table with GetObjectType. The messages each
// window takes per step (by window class) are counted over one more round.
// ONLY (skinned, nobars, noskin or plain) runs that window alone, for a
// profiler to look at one of them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport/message_tally.h"
#include "benchsupport/plain_owner_list.h"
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
using bench_support::Median;
using bench_support::Ms;
using bench_support::Pump;
using bench_support::Skinned;

constexpr int kRows = 100000;

// The text of row `index`, the same for every window.
std::wstring RowText(int index) {
  return L"13800" + std::to_wstring(100000 + index) + L"  您好，这是第 " + std::to_wstring(index + 1) + L" 条短信";
}

enum class TMode { Skinned, NoBarSkin, NoSkin, Plain };
constexpr TMode kModes[] = {TMode::Skinned, TMode::NoBarSkin, TMode::NoSkin, TMode::Plain};
const char* Label(TMode m) {
  switch (m) {
    case TMode::Skinned: return "skinned";
    case TMode::NoBarSkin: return "skin without bars";
    case TMode::NoSkin: return "no skin";
    default: return "plain Win32";
  }
}

struct TFigures {
  std::vector<double> times;  // wall-clock ms a round
  std::vector<double> cpu;    // ms this thread ran in a round
  int top = -1;
  int gdiStart = 0, gdiEnd = 0;
  bool panels = false;
  bool tallied = false;
};

// What the framework's list showed, for the plain window to show the same.
struct TLook {
  LOGFONTW font{};
  int itemHeight = 0;
};

// Times `rounds` rounds of `steps` wheel steps over `list` (each step
// repainted before the next), from the top; then one more round under a
// message tally, printed per step.
void TimeRounds(HWND list, TMode mode, int steps, int rounds, TFigures& f) {
  RECT client{};
  GetClientRect(list, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(list, &centre);
  auto scroll = [&](int delta) {
    for (int i = 0; i < steps; ++i) {
      SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(centre.x, centre.y));
      UpdateWindow(list);
      Pump();
    }
    GdiFlush();
  };
  // A round first, so lazily made objects are in the starting count.
  scroll(-WHEEL_DELTA);
  scroll(WHEEL_DELTA);
  f.gdiStart = LiveGdiObjects();
  for (int r = 0; r < rounds; ++r) {
    SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    Pump();
    const double cpu = bench_support::ThreadCpuMs();
    const auto start = Clock::now();
    scroll(-WHEEL_DELTA);
    f.times.push_back(Ms(Clock::now() - start));
    f.cpu.push_back(bench_support::ThreadCpuMs() - cpu);
  }
  f.top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  f.gdiEnd = LiveGdiObjects();
  if (f.tallied) return;
  f.tallied = true;
  SendMessageW(list, LB_SETTOPINDEX, 0, 0);
  Pump();
  const int tallySteps = std::min(steps, 200);
  bench_support::TMessageTally tally;
  for (int i = 0; i < tallySteps; ++i) {
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    UpdateWindow(list);
    Pump();
  }
  tally.Print(Label(mode), tallySteps);
}

// The font and item height of the framework's list (as FrameworkRun makes it).
TLook FrameworkLook() {
  TLook look;
  ui::TApplication application;
  auto* form = ui::CreateForm<ui::TForm>(nullptr);
  auto* list = new ui::TListBox(form);
  list->SetParent(form);
  list->SetStyle(ui::TListBoxStyle::lbVirtual);
  list->HandleNeeded();
  GetObjectW(list->Font().Handle(), sizeof look.font, &look.font);
  look.itemHeight = list->ItemHeight();
  delete form;
  return look;
}

bool FrameworkRun(const std::wstring& skinFile, TMode mode, int steps, int rounds, TFigures& f) {
  skin::TFamilyCreator saved;
  const bool noBars = mode == TMode::NoBarSkin;
  if (noBars) saved = skin::RegisterControlFamily("TSkinScrollbar", nullptr);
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
    list->OnData = [](ui::TWinControl*, int index, std::wstring& text) { text = RowText(index); };
    list->SetCount(kRows);
    std::unique_ptr<skin::TSkinData> data;
    if (mode != TMode::NoSkin) {
      data = std::make_unique<skin::TSkinData>(form);
      data->BeginLoading();
      data->SetSkinFile(skinFile);
      data->SetActive(true);
      data->EndLoading();
    }
    form->Show();
    if (data) {
      for (int i = 0; i < 300 && !Skinned(form->Handle()); ++i) {
        Pump();
        Sleep(10);
      }
      if (!Skinned(form->Handle())) {
        std::fprintf(stderr, "the window was not skinned\n");
        return false;
      }
    }
    Pump();
    skin::TSkinForm* skinned = Skinned(form->Handle());
    f.panels = skinned && skinned->FindSkinControl(list->Handle()) != nullptr;
    TimeRounds(list->Handle(), mode, steps, rounds, f);
    ok = (mode == TMode::Skinned) == f.panels;
    data.reset();
    delete form;
  }
  skin::FreeSkinManager();
  if (noBars) skin::RegisterControlFamily("TSkinScrollbar", saved);
  return ok;
}

// The anchor for the framework's list: the best plain code for the same
// work. A plain window filled by the system's list box in owner-data form
// (LBS_NODATA: it keeps the count only, as the framework's owner-data list
// does), given the same font and item height, drawing each row it asks for
// with one ExtTextOutW that fills the row's background and writes the text
// clipped to the row (the texts fit the row, so nothing needs measuring);
// the list has selected the font into the DC already. Nothing is cached
// between paints beyond the font, which is what plain code keeps too.
bool PlainRun(int steps, int rounds, const TLook& look, TFigures& f) {
  const HFONT font = CreateFontIndirectW(&look.font);
  {
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int textTop = (look.itemHeight - tm.tmHeight) / 2;
    bench_support::TPlainOwnerList window(1024, 768, font, look.itemHeight, kRows, [&](const DRAWITEMSTRUCT& d) {
      if (d.itemID == static_cast<UINT>(-1)) return;
      const bool selected = (d.itemState & ODS_SELECTED) != 0;
      SetBkColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      const std::wstring text = RowText(static_cast<int>(d.itemID));
      ExtTextOutW(d.hDC, d.rcItem.left + 2, d.rcItem.top + textTop, ETO_OPAQUE | ETO_CLIPPED, &d.rcItem, text.c_str(),
                  static_cast<UINT>(text.size()), nullptr);
      if (d.itemState & ODS_FOCUS) DrawFocusRect(d.hDC, &d.rcItem);
    });
    Pump();
    TimeRounds(window.List(), TMode::Plain, steps, rounds, f);
  }
  DeleteObject(font);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int passes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skin_scroll_bench";
  std::filesystem::create_directories(folder);
  const skingen::TPalette& palette = skingen::SkinPalettes().front();
  const std::filesystem::path path = folder / palette.fileName;
  const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string only = argc > 4 ? argv[4] : "";
  const char* const names[] = {"skinned", "nobars", "noskin", "plain"};
  TFigures figures[4];
  const TLook look = FrameworkLook();
  for (int pass = 0; pass < passes; ++pass)
    for (TMode mode : kModes) {
      if (!only.empty() && only != names[static_cast<int>(mode)]) continue;
      TFigures& f = figures[static_cast<int>(mode)];
      if (mode == TMode::Plain) {
        if (!PlainRun(steps, rounds, look, f)) return 1;
        continue;
      }
      skin::RegisterSkinManager();
      if (!FrameworkRun(path.wstring(), mode, steps, rounds, f)) return 1;
    }
  if (!only.empty()) return 0;
  std::printf("%d wheel steps over %d rows, median of %d rounds (%d passes), item height %d:\n", steps, kRows,
              rounds * passes, passes, look.itemHeight);
  auto table = [&](const char* what, std::vector<double> TFigures::*series) {
    const double plain = Median(figures[static_cast<int>(TMode::Plain)].*series);
    const double noSkin = Median(figures[static_cast<int>(TMode::NoSkin)].*series);
    std::printf("%s\n", what);
    for (TMode mode : kModes) {
      const TFigures& f = figures[static_cast<int>(mode)];
      const double t = Median(f.*series);
      std::printf("  %-18s %8.1f ms  %.2fx no skin  %.2fx plain  (rounds", Label(mode), t, t / noSkin, t / plain);
      for (double r : f.*series) std::printf(" %.0f", r);
      std::printf(")\n");
    }
  };
  table("wall clock:", &TFigures::times);
  table("this thread's CPU time:", &TFigures::cpu);
  for (TMode mode : kModes)
    std::printf("  top row after the steps, %s: %d\n", Label(mode), figures[static_cast<int>(mode)].top);
  const TFigures& skinned = figures[static_cast<int>(TMode::Skinned)];
  std::printf("GDI objects of the skinned window (probed): %d at start, %d at the end\n", skinned.gdiStart,
              skinned.gdiEnd);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  for (const TFigures& f : figures)
    if (f.top != skinned.top) return 3;
  return skinned.gdiStart == skinned.gdiEnd ? 0 : 2;
}
