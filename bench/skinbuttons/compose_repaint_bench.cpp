// A full repaint of the main window showing the compose page, skinned (frame,
// caption and every skinned control of the page), against the anchor: the
// same window and page repainted with the skin off, so that every control
// paints itself. Runs alternate blocks of the two side by side, prints the
// medians and their ratio, and counts the process's GDI objects by probing
// the handle table before and after. Prints figures; it is not a test.
//
//   compose_repaint_bench.exe [repaints]      (default 400 of each)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "benchsupport/child_repaint_costs.h"
#include "benchsupport/main_window_start.h"
#include "benchsupport/window_pump.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;
using bench_support::Pump;
using bench_support::RepaintOnce;
using bench_support::Skinned;
using bench_support::LiveGdiObjects;

}  // namespace

int main(int argc, char** argv) {
  const int repaints = argc > 1 ? std::max(20, std::atoi(argv[1])) : 400;
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    bench_support::WriteProgramSkins();
    ui::TMessageBoxScript boxes;
    skin::RegisterSkinManager();
    ui::TApplication app;
    bench_support::UseDemoAccount();
    auto* form = mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
    form->SetBounds(0, 0, 1024, 768);
    form->Show();
    const HWND w = form->Handle();
    skin::TSkinForm* skinned = bench_support::WaitSkinned(w, form->SkinData);
    Pump(300);
    const std::size_t controlSkins = skinned->SkinControlList().size();
    skin::TSkinData* data = form->SkinData;
    skin::TSkinManage::Instance()->SetStartCounter(1);
    auto setSkin = [&](bool on) { bench_support::SetSkinActive(*data, w, on); };
    // One round of each first: what the system makes at a control's first
    // own paint is then in the starting count.
    setSkin(false);
    for (int i = 0; i < 5; ++i) RepaintOnce(w);
    setSkin(true);
    for (int i = 0; i < 5; ++i) RepaintOnce(w);
    const int gdiStart = LiveGdiObjects();

    std::vector<double> skinnedTimes, plainTimes;
    const int block = 20;
    for (int done = 0; done < repaints; done += block) {
      for (int i = 0; i < block; ++i) skinnedTimes.push_back(RepaintOnce(w));
      setSkin(false);
      for (int i = 0; i < block; ++i) plainTimes.push_back(RepaintOnce(w));
      setSkin(true);
    }
    for (int i = 0; i < 5; ++i) RepaintOnce(w);
    const int gdiEnd = LiveGdiObjects();
    // Where the time goes: the window alone (frame and client, no child
    // windows), and how many windows a full repaint visits.
    std::vector<double> alone;
    for (int i = 0; i < 50; ++i) {
      const auto start = Clock::now();
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      GdiFlush();
      alone.push_back(Ms(Clock::now() - start));
    }
    int windows = 0;
    EnumChildWindows(w, [](HWND c, LPARAM n) { if (IsWindowVisible(c)) ++*reinterpret_cast<int*>(n); return TRUE; },
                     reinterpret_cast<LPARAM>(&windows));
    // The child windows that take longest to repaint on their own (with
    // their own children).
    const std::vector<bench_support::TCost> costs = bench_support::ChildRepaintCosts(w, 10);
    for (std::size_t i = 0; i < costs.size() && i < 8; ++i)
      std::printf("  child %-24ls %6.2f ms  %ls\n", costs[i].cls.c_str(), costs[i].ms, costs[i].text.c_str());
    std::sort(skinnedTimes.begin(), skinnedTimes.end());
    const double worst95 = skinnedTimes[skinnedTimes.size() * 95 / 100];
    std::printf("main window 1024x768 with the compose page: %zu control skins listed\n", controlSkins);
    std::printf("full repaint, skinned:           %7.2f ms median, %7.2f ms at the 95th percentile (%zu)\n",
                Median(skinnedTimes), worst95, skinnedTimes.size());
    std::printf("full repaint, skin off (anchor): %7.2f ms median (%zu)\n", Median(plainTimes), plainTimes.size());
    std::printf("the main window alone, skinned (no child windows): %7.2f ms median; %d visible child windows\n",
                Median(alone), windows);
    std::printf("ratio skinned / anchor: %.2f\n", Median(skinnedTimes) / Median(plainTimes));
    std::printf("GDI objects (probed): %d at start, %d after %zu repaints and %d skin switches\n", gdiStart, gdiEnd,
                skinnedTimes.size() + plainTimes.size(), 2 * repaints / block);
    delete form;
    if (gdiEnd != gdiStart) rc = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
