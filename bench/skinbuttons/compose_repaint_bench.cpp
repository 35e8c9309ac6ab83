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
#include "benchsupport/gdi_call_tally.h"
#include "benchsupport/main_window_start.h"
#include "benchsupport/paint_attribution.h"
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

    std::vector<double> skinnedTimes, plainTimes, skinnedCpu, plainCpu, skinnedThread, plainThread;
    const int block = 20;
    auto timeBlock = [&](std::vector<double>& wall, std::vector<double>& cpu, std::vector<double>& thread) {
      bench_support::RepaintBlock(w, block, wall, cpu, &thread);
    };
    for (int done = 0; done < repaints; done += block) {
      timeBlock(skinnedTimes, skinnedCpu, skinnedThread);
      setSkin(false);
      timeBlock(plainTimes, plainCpu, plainThread);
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
    const bench_support::TGdiWork skinnedGdi = bench_support::GdiWorkOfRepaint(w);
    const auto skinnedShares = bench_support::PaintCostsByWindow(w, 40);
    setSkin(false);
    const std::vector<bench_support::TCost> plainCosts = bench_support::ChildRepaintCosts(w, 10);
    const bench_support::TGdiWork plainGdi = bench_support::GdiWorkOfRepaint(w);
    const auto plainShares = bench_support::PaintCostsByWindow(w, 40);
    setSkin(true);
    std::printf("slowest child windows (wall ms, CPU ms, GDI objects made, copies), skinned | anchor:\n");
    const bench_support::TCost none{0, 0, 0, 0, L"", L"", nullptr};
    for (std::size_t i = 0; i < costs.size() && i < 10; ++i) {
      const bench_support::TCost& s = costs[i];
      const bench_support::TCost& a = i < plainCosts.size() ? plainCosts[i] : none;
      std::printf("  %-20ls %6.2f %6.2f %3ld %3ld %-12.12ls | %-20ls %6.2f %6.2f %3ld %3ld %-12.12ls\n", s.cls.c_str(),
                  s.ms, s.cpu, s.objects, s.copies, s.text.c_str(), a.cls.c_str(), a.ms, a.cpu, a.objects, a.copies,
                  a.text.c_str());
    }
    std::sort(skinnedTimes.begin(), skinnedTimes.end());
    const double worst95 = skinnedTimes[skinnedTimes.size() * 95 / 100];
    std::printf("main window 1024x768 with the compose page: %zu control skins listed\n", controlSkins);
    std::printf("full repaint, skinned:           %7.2f ms median, %7.2f ms at the 95th percentile (%zu)\n",
                Median(skinnedTimes), worst95, skinnedTimes.size());
    std::printf("full repaint, skin off (anchor): %7.2f ms median (%zu)\n", Median(plainTimes), plainTimes.size());
    std::printf("the main window alone, skinned (no child windows): %7.2f ms median; %d visible child windows\n",
                Median(alone), windows);
    std::printf("ratio skinned / anchor: %.2f\n", Median(skinnedTimes) / Median(plainTimes));
    std::printf("GDI objects made / copies between DCs by the program's code in one full repaint: %.1f / %.1f "
                "skinned, %.1f / %.1f skin off\n",
                skinnedGdi.objects, skinnedGdi.copies, plainGdi.objects, plainGdi.copies);
    bench_support::PrintPaintCosts("skinned", skinnedShares, 24);
    bench_support::PrintPaintCosts("skin off", plainShares, 24);
    std::printf("process CPU time of a full repaint (median of blocks): %7.2f ms skinned, %7.2f ms skin off, ratio %.2f\n",
                Median(skinnedCpu), Median(plainCpu), Median(skinnedCpu) / std::max(Median(plainCpu), 1e-9));
    std::printf("the painting thread's CPU time of a full repaint: %7.2f ms median skinned, %7.2f ms skin off, ratio %.2f\n",
                Median(skinnedThread), Median(plainThread),
                Median(skinnedThread) / std::max(Median(plainThread), 1e-9));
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
