// grid_scroll_bench [STEPS] [ROUNDS] [SWITCHES]
// The main window (1024x768, skinned with the first of the program's skins)
// shows the received-messages page over a folder of 100,000 messages stored
// in the program's database file as the poll stores them. Its grid is
// scrolled by STEPS wheel steps (default 1,000; each step repainted before
// the next), ROUNDS times (default 7) with the skin's scroll bars, and as
// many times with the scroll-bar family taken out of the same skin (the
// anchor: same window, page, grid, data and query; the grid keeps the
// system's bars). Rounds alternate between the two. Both must end on the
// same top row and record. GDI objects are counted by probing the handle
// table with GetObjectType: before and after the rounds, and over SWITCHES
// (default 100) live skin switches off and on.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "benchsupport/main_window_start.h"
#include "benchsupport/window_pump.h"
#include "core/db/connection.h"
#include "core/params/params.h"
#include "core/received/received_sms.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/controls/skin_control.h"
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
using bench_support::Skinned;

constexpr int kRows = 100000;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One reply of kRows messages of today, stored as the poll stores them.
void FillReceived(core::db::TADOConnection& connection, const std::u16string& loginId) {
  const base::text::TDateTime now = base::text::NowLocal();
  const std::u16string today = Ascii(base::text::FormatDateTime("yyyy-mm-dd", now));
  std::vector<std::u16string> reply{u"sender,sendtime,content"};
  reply.reserve(kRows + 1);
  for (int i = 0; i < kRows; ++i)
    reply.push_back(Ascii(std::to_string(13800000000LL + i)) + u"," + today + u" " +
                    Ascii(std::to_string(10 + i % 10)) + u":00:00,您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！");
  const core::TReceiveStoreResult stored = core::StoreReceivedSMS(connection, loginId, reply, now);
  if (stored.Stored != kRows)
    throw std::runtime_error("only " + std::to_string(stored.Stored) + " messages were stored");
}

bool HasControlSkin(HWND w, const ui::TControl* control) {
  skin::TSkinForm* f = Skinned(w);
  if (!f) return false;
  for (skin::TSkinControl* s : f->SkinControlList())
    if (s->Control == control) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const int switches = argc > 3 ? std::max(2, std::atoi(argv[3])) : 100;
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    bench_support::WriteProgramSkins();
    bench_support::UseDemoAccount();
    ui::TMessageBoxScript boxes;
    skin::RegisterSkinManager();
    ui::TApplication app;
    auto* form = mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
    form->SetBounds(0, 0, 1024, 768);
    form->Show();
    const HWND w = form->Handle();
    bench_support::WaitSkinned(w, form->SkinData);
    // The account the window took from its settings receives the messages.
    if (!shared::Database()) throw std::runtime_error("the program's database is not open");
    FillReceived(*shared::Database(), core::gParam.LoginID);
    form->actHistoryExecute(nullptr);
    Pump(300);
    messaging::TfrmRecSMSHistory* page = messaging::frmRecSMSHistory;
    if (!page) throw std::runtime_error("the received-messages page did not come up");
    ui::TDBGrid* grid = page->grdHistory;
    core::db::TADOQuery* query = page->qryHistory;
    if (query->RecordCount() != kRows && page->CurrentFolderNode())
      std::printf("the page shows folder %ls\n", page->CurrentFolderNode()->Text().c_str());
    if (query->RecordCount() != kRows)
      throw std::runtime_error("the page lists " + std::to_string(query->RecordCount()) + " messages, not " +
                               std::to_string(kRows));
    skin::TSkinData* data = form->SkinData;
    skin::TSkinManage::Instance()->SetStartCounter(1);
    auto setSkin = [&](bool on) { bench_support::SetSkinActive(*data, w, on); };
    const skin::TSkinControlSet all = data->SkinControls;
    const skin::TSkinControlSet noBars = all & ~skin::Bit(skin::TSkinControlType::xcScrollbar);
    auto setBars = [&](bool skinnedBars) {
      setSkin(false);
      data->SkinControls = skinnedBars ? all : noBars;
      setSkin(true);
      if (HasControlSkin(w, grid) != skinnedBars)
        throw std::runtime_error(skinnedBars ? "the grid's bars were not skinned" : "the grid's bars stayed skinned");
    };
    const RECT client = grid->ClientRect();
    const POINT centre = grid->ClientToScreen(POINT{client.right / 2, client.bottom / 2});
    auto scroll = [&](int delta) {
      for (int i = 0; i < steps; ++i) {
        SendMessageW(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(centre.x, centre.y));
        UpdateWindow(grid->Handle());
        Pump();
      }
      GdiFlush();
    };
    struct TEnd {
      int top = -1, record = -1;
    };
    auto round = [&]() {
      grid->SetTopRow(0);
      UpdateWindow(grid->Handle());
      Pump();
      const auto start = Clock::now();
      scroll(-WHEEL_DELTA);
      return Ms(Clock::now() - start);
    };
    // A round of each first, so that lazily made objects are in the count.
    setBars(false);
    round();
    setBars(true);
    round();
    const int gdiStart = testing_window::LiveGdiObjects();
    std::vector<double> skinnedTimes, plainTimes;
    TEnd skinnedEnd, plainEnd;
    for (int r = 0; r < rounds; ++r) {
      skinnedTimes.push_back(round());
      skinnedEnd = {grid->TopRow(), query->RecNo()};
      setBars(false);
      plainTimes.push_back(round());
      plainEnd = {grid->TopRow(), query->RecNo()};
      setBars(true);
    }
    // Where a step goes, skinned and in the anchor: one paint of each
    // scroll panel over the grid, one wheel step without the grid's
    // repaint, one repaint of the grid.
    auto timeEach = [&](auto&& what) {
      std::vector<double> t;
      for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        what();
        GdiFlush();
        t.push_back(Ms(Clock::now() - start));
      }
      return Median(t);
    };
    auto profile = [&](const char* label) {
      std::vector<HWND> panels;
      EnumChildWindows(
          GetParent(grid->Handle()),
          [](HWND c, LPARAM out) {
            wchar_t cls[64] = {};
            GetClassNameW(c, cls, 63);
            if (std::wstring(cls) == L"SmsSkinScrollPanel" && IsWindowVisible(c))
              reinterpret_cast<std::vector<HWND>*>(out)->push_back(c);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&panels));
      for (HWND panel : panels)
        std::printf("%s: one paint of a scroll panel: %.3f ms\n", label,
                    timeEach([&] { RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }));
      grid->SetTopRow(0);
      std::printf("%s: one wheel step, the grid not repainted: %.3f ms\n", label, timeEach([&] {
                    SendMessageW(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                                 MAKELPARAM(centre.x, centre.y));
                    ValidateRect(grid->Handle(), nullptr);
                  }));
      std::printf("%s: one repaint of the grid: %.3f ms\n", label, timeEach([&] {
                    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                  }));
      std::printf("%s: one wheel step and its repaint: %.3f ms\n", label, timeEach([&] {
                    SendMessageW(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                                 MAKELPARAM(centre.x, centre.y));
                    UpdateWindow(grid->Handle());
                    Pump();
                  }));
    };
    profile("skinned");
    setBars(false);
    profile("anchor");
    setBars(true);
    grid->SetTopRow(0);
    Pump(100);
    const int gdiAfterRounds = testing_window::LiveGdiObjects();
    for (int i = 0; i < switches; ++i) setSkin(i % 2 != 0);
    if (!Skinned(w)) setSkin(true);
    const int gdiAfterSwitches = testing_window::LiveGdiObjects();

    std::printf("received-messages page, %d messages, grid %ldx%ld\n", query->RecordCount(),
                client.right, client.bottom);
    std::printf("%d wheel steps, median of %d rounds: skinned bars %.1f ms, anchor (system bars) %.1f ms, "
                "ratio %.2f\n",
                steps, rounds, Median(skinnedTimes), Median(plainTimes), Median(skinnedTimes) / Median(plainTimes));
    std::printf("rounds skinned:");
    for (double t : skinnedTimes) std::printf(" %.1f", t);
    std::printf("\nrounds anchor: ");
    for (double t : plainTimes) std::printf(" %.1f", t);
    std::printf("\nend of a round: top row %d, record %d skinned; top row %d, record %d anchor\n", skinnedEnd.top,
                skinnedEnd.record, plainEnd.top, plainEnd.record);
    std::printf("GDI objects (probed): %d at start, %d after the rounds, %d after %d skin switches\n", gdiStart,
                gdiAfterRounds, gdiAfterSwitches, switches);
    delete form;
    if (skinnedEnd.top != plainEnd.top || skinnedEnd.record != plainEnd.record) rc = 3;
    else if (gdiAfterRounds != gdiStart || gdiAfterSwitches != gdiStart) rc = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
