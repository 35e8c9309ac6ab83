// address_page_repaint_bench [REPAINTS] [SWITCHES] [WIDTH HEIGHT]
// The main window (800x600 unless given) hosts the address book page over 3,000
// contacts: the group tree, the contact grid with both scroll bars, the
// query combo boxes and edit, and the buttons. A full repaint of the page
// (RedrawWindow with RDW_INVALIDATE|RDW_ERASE|RDW_FRAME|RDW_ALLCHILDREN|
// RDW_UPDATENOW) is timed skinned (the first of the program's skins, every
// control family the program turns on) against the anchor, the same page
// with the skin off so that every control paints itself. Blocks of the two
// alternate; the medians and their ratio are printed, with the slowest
// child windows of each. GDI objects are counted by probing the handle
// table with GetObjectType: before and after REPAINTS (default 1,000) skinned
// repaints, and over SWITCHES (default 100) live skin switches off and on.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "addressbook/address_manage.h"
#include "benchsupport/demo_customers.h"
#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "benchsupport/child_repaint_costs.h"
#include "benchsupport/gdi_call_tally.h"
#include "benchsupport/main_window_start.h"
#include "benchsupport/paint_attribution.h"
#include "benchsupport/window_pump.h"
#include "core/db/connection.h"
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
using bench_support::kFullRepaint;

// True only when every bit of style is set on w.
bool Has(HWND w, DWORD style) { return (GetWindowLongW(w, GWL_STYLE) & style) == style; }

using bench_support::TCost;

// The visible child windows of `w` that take longest to repaint on their own.
std::vector<TCost> Costs(HWND w) { return bench_support::ChildRepaintCosts(w, 15); }

// The paint messages one full repaint of `w` delivers, by window class:
// a window painted twice in one repaint shows here.
struct TPaintCount {
  // paint, ncpaint and erase are counted by the hook; windows is the number of visible child
  // windows of that class, counted before the repaint.
  int paint = 0, ncpaint = 0, erase = 0, windows = 0;
};
// The hook procedure gets no context of its own, so it reaches the tally through this pointer,
// which is set only while PaintCounts runs.
std::vector<std::pair<std::wstring, TPaintCount>>* g_counts = nullptr;

// Windows are grouped by class name, read up to 63 characters and looked up by a linear search; a
// class first seen here is added with no windows. The call is always passed on to the next hook.
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_counts) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (m->message == WM_PAINT || m->message == WM_NCPAINT || m->message == WM_ERASEBKGND) {
      wchar_t cls[64] = {};
      GetClassNameW(m->hwnd, cls, 63);
      auto it = std::find_if(g_counts->begin(), g_counts->end(), [&](const auto& e) { return e.first == cls; });
      if (it == g_counts->end()) it = g_counts->insert(g_counts->end(), {cls, TPaintCount{}});
      if (m->message == WM_PAINT) ++it->second.paint;
      if (m->message == WM_NCPAINT) ++it->second.ncpaint;
      if (m->message == WM_ERASEBKGND) ++it->second.erase;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Counts the visible descendants by class first, then hooks this thread's window procedure calls
// for one full repaint of w; w itself is not enumerated, so its class shows with no windows.
std::vector<std::pair<std::wstring, TPaintCount>> PaintCounts(HWND w) {
  std::vector<std::pair<std::wstring, TPaintCount>> counts;
  EnumChildWindows(
      w,
      [](HWND c, LPARAM out) {
        if (!IsWindowVisible(c)) return TRUE;
        auto& v = *reinterpret_cast<std::vector<std::pair<std::wstring, TPaintCount>>*>(out);
        wchar_t cls[64] = {};
        GetClassNameW(c, cls, 63);
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == cls; });
        if (it == v.end()) it = v.insert(v.end(), {cls, TPaintCount{}});
        ++it->second.windows;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&counts));
  g_counts = &counts;
  const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, GetCurrentThreadId());
  RedrawWindow(w, nullptr, nullptr, kFullRepaint);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  UnhookWindowsHookEx(hook);
  g_counts = nullptr;
  return counts;
}

void PrintPaintCounts(const char* label, const std::vector<std::pair<std::wstring, TPaintCount>>& counts) {
  std::printf("paint messages of one full repaint, %s (class: windows, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND):\n", label);
  for (const auto& [cls, n] : counts)
    std::printf("  %-22ls %3d %4d %4d %4d\n", cls.c_str(), n.windows, n.paint, n.ncpaint, n.erase);
}

}  // namespace

int main(int argc, char** argv) {
  // Fewer than 20 repaints or 2 switches are raised to that, and a non-number reads as 0 and is
  // raised too; width and height apply only when both are given, and never below 640 by 480.
  const int repaints = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;
  const int switches = argc > 2 ? std::max(2, std::atoi(argv[2])) : 100;
  const int width = argc > 4 ? std::max(640, std::atoi(argv[3])) : 800;
  const int height = argc > 4 ? std::max(480, std::atoi(argv[4])) : 600;
  // 0 when the run passes, 1 when it throws, 2 when the GDI count moved.
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    bench_support::WriteProgramSkins();
    {
      core::db::TADOConnection connection(nullptr);
      connection.Open(shared::ProgramPath(u"../database/data.mdb").u16string());
      bench_support::FillCustomers(connection, 3000);
    }
    bench_support::UseDemoAccount();
    ui::TMessageBoxScript boxes;
    skin::RegisterSkinManager();
    ui::TApplication app;
    auto* form = mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
    form->SetBounds(0, 0, width, height);
    form->Show();
    const HWND w = form->Handle();
    bench_support::WaitSkinned(w, form->SkinData);
    form->actAddressExecute(nullptr);
    Pump(300);
    addressbook::TfrmAddressManage* page = addressbook::frmAddressManage;
    // Without the page there is nothing to measure; the throw ends the run with 1.
    if (!page) throw std::runtime_error("the address book page did not come up");
    // The whole book, as 全库查询 lists it.
    page->btnAllQuery->Click();
    Pump(200);
    const HWND p = page->Handle();
    const HWND grid = page->grdAddress->Handle();
    // The first column widened by dragging its title's right edge, as a user
    // does to read it whole: the columns no longer fit, and the horizontal
    // bar comes.
    {
      ui::TDBGrid* g = page->grdAddress;
      int first = 0;
      while (first < g->Columns().Count() && !g->Columns()[first].Visible) ++first;
      if (first < g->Columns().Count()) {
        // The title's right edge lies past the indicator column, counted as 12 pixels when
        // dgIndicator is on: with it on and a first width of 100, the drag starts at x = 112 and
        // ends at 812.
        const int edge = ((g->Options() & ui::dgIndicator) ? 12 : 0) + g->Columns()[first].Width;
        const int y = g->TitleRowHeight() / 2;
        SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, y));
        SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 700, y));
        SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(edge + 700, y));
        Pump(100);
      }
    }
    // Missing bars are only reported; the run goes on with the grid as it is.
    if (!Has(grid, WS_VSCROLL) || !Has(grid, WS_HSCROLL))
      std::printf("note: the contact grid shows %s%s\n", Has(grid, WS_VSCROLL) ? "a vertical bar" : "no vertical bar",
                  Has(grid, WS_HSCROLL) ? " and a horizontal bar" : " and no horizontal bar");
    skin::TSkinData* data = form->SkinData;
    skin::TSkinManage::Instance()->SetStartCounter(1);
    auto setSkin = [&](bool on) { bench_support::SetSkinActive(*data, w, on); };
    // One round of each first: what the system makes at a control's first
    // own paint is then in the starting count.
    setSkin(false);
    for (int i = 0; i < 5; ++i) RepaintOnce(p);
    setSkin(true);
    for (int i = 0; i < 5; ++i) RepaintOnce(p);
    // 0 when the window is not skinned.
    const std::size_t controlSkins = Skinned(w) ? Skinned(w)->SkinControlList().size() : 0;
    const int gdiStart = testing_window::LiveGdiObjects();

    std::vector<double> skinnedTimes, plainTimes, skinnedCpu, plainCpu, skinnedThread, plainThread;
    const int block = 50;
    auto timeBlock = [&](std::vector<double>& wall, std::vector<double>& cpu, std::vector<double>& thread) {
      bench_support::RepaintBlock(p, block, wall, cpu, &thread);
    };
    // Skinned and skin-off blocks of 50 alternate, each pair ending skinned, and the count rounds
    // up to whole blocks: 120 repaints run three blocks of each.
    for (int done = 0; done < repaints; done += block) {
      timeBlock(skinnedTimes, skinnedCpu, skinnedThread);
      setSkin(false);
      timeBlock(plainTimes, plainCpu, plainThread);
      setSkin(true);
    }
    const int gdiAfterRepaints = testing_window::LiveGdiObjects();
    // Even i turns the skin off and odd i on; an odd count leaves it off, so it is turned back on
    // before the count: 3 switches go off, on, off, then on.
    for (int i = 0; i < switches; ++i) setSkin(i % 2 != 0);
    if (!Skinned(w)) setSkin(true);
    const int gdiAfterSwitches = testing_window::LiveGdiObjects();

    int windows = 0;
    // Counts every visible descendant of the page, not only its direct children.
    EnumChildWindows(
        p, [](HWND c, LPARAM n) { if (IsWindowVisible(c)) ++*reinterpret_cast<int*>(n); return TRUE; },
        reinterpret_cast<LPARAM>(&windows));
    std::vector<double> alone;
    for (int i = 0; i < 50; ++i) {
      const auto start = Clock::now();
      // Without RDW_ALLCHILDREN only the page itself repaints, and GdiFlush makes batched GDI work
      // finish inside the timed span.
      RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      GdiFlush();
      alone.push_back(Ms(Clock::now() - start));
    }
    const std::vector<TCost> skinnedCosts = Costs(p);
    const auto skinnedCounts = PaintCounts(p);
    const bench_support::TGdiWork skinnedGdi = bench_support::GdiWorkOfRepaint(p);
    const auto skinnedShares = bench_support::PaintCostsByWindow(p, 40);
    // The slowest child repainted alone, window by window.
    const auto slowestShares = bench_support::PaintCostsByWindow(skinnedCosts.front().window, 20);
    std::vector<double> slowestAlone, slowestCpu;
    bench_support::RepaintBlock(skinnedCosts.front().window, 20, slowestAlone, slowestCpu);
    // The anchor is measured the same way with the skin off; the skin then goes back on for the
    // closing object count.
    setSkin(false);
    const std::vector<TCost> plainCosts = Costs(p);
    const auto plainCounts = PaintCounts(p);
    const bench_support::TGdiWork plainGdi = bench_support::GdiWorkOfRepaint(p);
    const auto plainShares = bench_support::PaintCostsByWindow(p, 40);
    setSkin(true);
    std::printf("address book page in the %dx%d main window: %d visible child windows, %zu control skins\n", width,
                height, windows, controlSkins);
    std::printf("full repaint of the page, skinned:           %7.2f ms median, %7.2f ms at the 95th percentile (%zu)\n",
                Median(skinnedTimes), [&] {
                  std::vector<double> s = skinnedTimes;
                  std::sort(s.begin(), s.end());
                  return s[s.size() * 95 / 100];
                }(),
                skinnedTimes.size());
    std::printf("full repaint of the page, skin off (anchor): %7.2f ms median (%zu)\n", Median(plainTimes),
                plainTimes.size());
    std::printf("ratio skinned / anchor: %.2f; the 16 ms target is %s skinned, %s by the anchor\n",
                Median(skinnedTimes) / Median(plainTimes), Median(skinnedTimes) <= 16.0 ? "met" : "missed",
                Median(plainTimes) <= 16.0 ? "met" : "missed");
    std::printf("process CPU time of a full repaint (median of blocks): %7.2f ms skinned, %7.2f ms skin off, ratio %.2f\n",
                Median(skinnedCpu), Median(plainCpu), Median(skinnedCpu) / std::max(Median(plainCpu), 1e-9));
    std::printf("the painting thread's CPU time of a full repaint: %7.2f ms median skinned, %7.2f ms skin off, ratio %.2f\n",
                Median(skinnedThread), Median(plainThread),
                Median(skinnedThread) / std::max(Median(plainThread), 1e-9));
    std::printf("the page alone (no child windows), skinned: %.2f ms median\n", Median(alone));
    std::printf("slowest child windows (wall ms, CPU ms, GDI objects made, copies), skinned | anchor:\n");
    // Used for the anchor side when its list is shorter, so that row prints zeros and empty text.
    const TCost none{0, 0, 0, 0, L"", L"", nullptr};
    for (std::size_t i = 0; i < 10 && i < skinnedCosts.size(); ++i) {
      const TCost& s = skinnedCosts[i];
      const TCost& a = i < plainCosts.size() ? plainCosts[i] : none;
      std::printf("  %-20ls %6.2f %6.2f %3ld %3ld %-12.12ls | %-20ls %6.2f %6.2f %3ld %3ld %-12.12ls\n", s.cls.c_str(),
                  s.ms, s.cpu, s.objects, s.copies, s.text.c_str(), a.cls.c_str(), a.ms, a.cpu, a.objects, a.copies,
                  a.text.c_str());
    }
    std::printf("GDI objects made / copies between DCs by the program's code in one full repaint: %.1f / %.1f "
                "skinned, %.1f / %.1f skin off\n",
                skinnedGdi.objects, skinnedGdi.copies, plainGdi.objects, plainGdi.copies);
    bench_support::PrintPaintCosts("skinned", skinnedShares, 24);
    bench_support::PrintPaintCosts("skin off", plainShares, 24);
    std::printf("the slowest child repainted alone, skinned: %.2f ms median, %.2f ms CPU\n", Median(slowestAlone),
                slowestCpu.front());
    bench_support::PrintPaintCosts("the slowest child alone, skinned", slowestShares, 8);
    PrintPaintCounts("skinned", skinnedCounts);
    PrintPaintCounts("skin off", plainCounts);
    std::printf("GDI objects (probed): %d at start, %d after %zu repaints, %d after %d skin switches\n", gdiStart,
                gdiAfterRepaints, skinnedTimes.size() + plainTimes.size(), gdiAfterSwitches, switches);
    delete form;
    // Any difference from the starting count, after the repaints or after the switches, fails the
    // run with 2.
    if (gdiAfterRepaints != gdiStart || gdiAfterSwitches != gdiStart) rc = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
