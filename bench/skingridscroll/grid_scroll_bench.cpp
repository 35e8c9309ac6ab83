// grid_scroll_bench [STEPS] [ROUNDS] [SWITCHES]
// The main window (1024x768, skinned with the first of the program's skins)
// shows the received-messages page over a folder of 100,000 messages stored
// in the program's database file as the poll stores them. Its grid is
// scrolled by STEPS wheel steps (default 1,000; each step repainted before
// the next), ROUNDS times (default 7) each way, the ways taking turns in
// every round:
//  - skinned: the skin's scroll bars over the grid (the subject);
//  - skin without bars: the scroll-bar family taken out of the same skin
//    (same window, page, grid, data and query; the grid keeps the system's
//    bars);
//  - no skin: the same window with the skin switched off (the skin's own
//    cost per step is skinned against this);
//  - plain: the best plain Win32 code showing the same rows (see
//    TPlainRows).
// All must end on the same top row (and the framework's ways on the same
// record). GDI objects are counted by probing the handle table with
// GetObjectType: before and after the rounds, and over SWITCHES (default
// 100) live skin switches off and on.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <array>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "benchsupport/main_window_start.h"
#include "benchsupport/message_tally.h"
#include "benchsupport/plain_owner_list.h"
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

// The anchor for the grid: the best plain Win32 code showing the same rows.
// The grid's rows are a fixed-height list of text cells, so the system's
// list box in owner-data form (LBS_NODATA: it keeps the count only) with
// the grid's font and row pitch (row height and its line) shows them with
// the least code per row: at each WM_DRAWITEM the row's cells are drawn
// side by side at the grid's column widths from texts read once out of the
// same query (kept in memory, as a plain program would keep what it shows),
// each filled and written as the page writes it (word-wrapped at the top
// left, as the page's cell drawing does), then the indicator cell and the
// grid lines. A list view in owner-data form was the other choice: it shows
// the same cells, but its rows follow its font's height, not the grid's, and
// it draws through its own item and subitem notifications, more work per
// row for the same picture. The grid's title row stays where it is while
// the rows scroll, so the plain list is the grid's height less its title
// row and shows the same number of rows.
class TPlainRows {
 public:
  TPlainRows(ui::TDBGrid& grid, core::db::TADOQuery& query) {
    for (int i = 0; i < grid.Columns().Count(); ++i) {
      const ui::TColumn& c = grid.Columns()[i];
      if (c.Visible) columns_.push_back({c.Width, c.FieldIndex});
    }
    const int rows = query.DisplayRowCount();
    texts_.reserve(static_cast<size_t>(rows) * columns_.size());
    for (int r = 0; r < rows; ++r)
      for (const TColumnPlace& c : columns_)
        texts_.push_back(c.field >= 0 ? base::text::ToWide(query.DisplayText(r, c.field)) : std::wstring());
    LOGFONTW lf{};
    GetObjectW(grid.Font().Handle(), sizeof lf, &lf);
    font_ = CreateFontIndirectW(&lf);
    pitch_ = grid.DefaultRowHeight() + 1;
    const RECT client = grid.ClientRect();
    window_ = std::make_unique<bench_support::TPlainOwnerList>(
        client.right + 4, client.bottom - grid.TitleRowHeight() + 4, font_, pitch_, rows,
        [this](const DRAWITEMSTRUCT& d) { Draw(d); });
    // The frame's client area is the list's; the list keeps the grid's size.
    RECT frame{0, 0, client.right + 4, client.bottom - grid.TitleRowHeight() + 4};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(window_->Frame(), HWND_TOP, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE);
    MoveWindow(window_->List(), 0, 0, client.right + 4, client.bottom - grid.TitleRowHeight() + 4, TRUE);
  }
  ~TPlainRows() {
    window_.reset();
    DeleteObject(font_);
  }
  HWND List() const { return window_->List(); }

 private:
  struct TColumnPlace {
    int width;
    int field;
  };
  // The grid's indicator column: its marker cell and the line after it.
  static constexpr int kIndicator = 12;
  void Draw(const DRAWITEMSTRUCT& d) {
    if (d.itemID == static_cast<UINT>(-1)) return;
    const HDC dc = d.hDC;
    const int row = static_cast<int>(d.itemID);
    const int top = d.rcItem.top, bottom = d.rcItem.bottom - 1;
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    int x = kIndicator;
    const std::wstring* text = &texts_[static_cast<size_t>(row) * columns_.size()];
    for (const TColumnPlace& c : columns_) {
      RECT cell{x, top, x + c.width, bottom};
      ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
      DrawTextW(dc, text->c_str(), static_cast<int>(text->size()), &cell,
                DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
      ++text;
      x += c.width + 1;
    }
    // The indicator cell, raised, and the lines after each cell and row.
    RECT marker{0, top, kIndicator - 1, bottom + 1};
    FillRect(dc, &marker, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &marker, BDR_RAISEDINNER, BF_RECT);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(GRAY_BRUSH));
    x = kIndicator;
    for (const TColumnPlace& c : columns_) {
      x += c.width;
      PatBlt(dc, x, top, 1, bottom - top + 1, PATCOPY);
      ++x;
    }
    PatBlt(dc, kIndicator, bottom, x - kIndicator, 1, PATCOPY);
    SelectObject(dc, old);
  }
  std::vector<TColumnPlace> columns_;
  std::vector<std::wstring> texts_;
  HFONT font_ = nullptr;
  int pitch_ = 0;
  std::unique_ptr<bench_support::TPlainOwnerList> window_;
};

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
    // STEPS wheel steps over `target` from its top, each repainted before
    // the next; the milliseconds of wall clock and of this thread's CPU.
    struct TTimes {
      double wall = 0, cpu = 0;
    };
    auto scrollFromTop = [&](HWND target, auto&& toTop) {
      toTop();
      UpdateWindow(target);
      Pump();
      RECT r{};
      GetClientRect(target, &r);
      POINT at{r.right / 2, r.bottom / 2};
      ClientToScreen(target, &at);
      const double cpu = bench_support::ThreadCpuMs();
      const auto start = Clock::now();
      for (int i = 0; i < steps; ++i) {
        SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        UpdateWindow(target);
        Pump();
      }
      GdiFlush();
      return TTimes{Ms(Clock::now() - start), bench_support::ThreadCpuMs() - cpu};
    };
    auto round = [&]() { return scrollFromTop(grid->Handle(), [&] { grid->SetTopRow(0); }); };
    struct TEnd {
      int top = -1, record = -1;
    };
    std::unique_ptr<TPlainRows> plain;
    {
      const auto started = Clock::now();
      plain = std::make_unique<TPlainRows>(*grid, *query);
      std::printf("the plain list read the %d rows' texts in %.0f ms (not timed below)\n", query->RecordCount(),
                  Ms(Clock::now() - started));
    }
    // The plain window is shown over the main window for its rounds only.
    auto plainRound = [&]() {
      const HWND frame = GetParent(plain->List());
      ShowWindow(frame, SW_SHOWNORMAL);
      SetForegroundWindow(frame);
      Pump(50);
      const TTimes t = scrollFromTop(plain->List(), [&] { SendMessageW(plain->List(), LB_SETTOPINDEX, 0, 0); });
      ShowWindow(frame, SW_HIDE);
      SetForegroundWindow(w);
      Pump(50);
      return t;
    };
    enum { kSkinned, kNoBars, kNoSkin, kPlain, kWays };
    const char* const labels[kWays] = {"skinned", "skin without bars", "no skin", "plain Win32"};
    std::vector<double> wall[kWays], cpu[kWays];
    TEnd ends[kWays];
    auto note = [&](int way, TTimes t) {
      wall[way].push_back(t.wall);
      cpu[way].push_back(t.cpu);
    };
    // Two rounds of each way first, not counted, so that lazily made objects
    // (the system's colour brushes the plain list draws with among them) are
    // in the starting count (the second round still makes two).
    int gdiStart = 0;
    for (int r = -2; r < rounds; ++r) {
      if (r == 0) {
        for (int way = 0; way < kWays; ++way) wall[way].clear(), cpu[way].clear();
        gdiStart = testing_window::LiveGdiObjects();
      }
      note(kSkinned, round());
      ends[kSkinned] = {grid->TopRow(), query->RecNo()};
      setBars(false);
      note(kNoBars, round());
      ends[kNoBars] = {grid->TopRow(), query->RecNo()};
      setSkin(false);
      note(kNoSkin, round());
      ends[kNoSkin] = {grid->TopRow(), query->RecNo()};
      setSkin(true);
      setBars(true);
      note(kPlain, plainRound());
      ends[kPlain] = {static_cast<int>(SendMessageW(plain->List(), LB_GETTOPINDEX, 0, 0)), -1};
    }
    const int gdiAfterRounds = testing_window::LiveGdiObjects();
    // The messages of a step, by window class, for each way.
    auto tally = [&](const char* label, HWND target) {
      const int n = std::min(steps, 100);
      bench_support::TMessageTally t;
      for (int i = 0; i < n; ++i) {
        SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
        UpdateWindow(target);
        Pump();
      }
      t.Print(label, n);
    };
    grid->SetTopRow(0);
    tally(labels[kSkinned], grid->Handle());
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
    profile("skin without bars");
    setSkin(false);
    grid->SetTopRow(0);
    tally(labels[kNoSkin], grid->Handle());
    profile("no skin");
    setSkin(true);
    setBars(true);
    {
      const HWND frame = GetParent(plain->List());
      ShowWindow(frame, SW_SHOWNORMAL);
      Pump(50);
      SendMessageW(plain->List(), LB_SETTOPINDEX, 0, 0);
      tally(labels[kPlain], plain->List());
      ShowWindow(frame, SW_HIDE);
      SetForegroundWindow(w);
      Pump(50);
    }
    grid->SetTopRow(0);
    Pump(100);
    for (int i = 0; i < switches; ++i) setSkin(i % 2 != 0);
    if (!Skinned(w)) setSkin(true);
    const int gdiAfterSwitches = testing_window::LiveGdiObjects();
    plain.reset();

    std::printf("received-messages page, %d messages, grid %ldx%ld\n", query->RecordCount(),
                client.right, client.bottom);
    auto table = [&](const char* what, std::vector<double>* series) {
      std::printf("%d wheel steps, median of %d rounds, %s:\n", steps, rounds, what);
      for (int way = 0; way < kWays; ++way) {
        const double t = Median(series[way]);
        std::printf("  %-18s %8.1f ms  %.2fx no skin  %.2fx plain  (rounds", labels[way], t,
                    t / Median(series[kNoSkin]), t / Median(series[kPlain]));
        for (double v : series[way]) std::printf(" %.0f", v);
        std::printf(")\n");
      }
    };
    table("wall clock", wall);
    table("this thread's CPU time", cpu);
    for (int way = 0; way < kWays; ++way)
      std::printf("end of a round, %s: top row %d, record %d\n", labels[way], ends[way].top, ends[way].record);
    std::printf("GDI objects (probed): %d at start, %d after the rounds, %d after %d skin switches\n", gdiStart,
                gdiAfterRounds, gdiAfterSwitches, switches);
    delete form;
    bool sameEnd = true;
    for (int way = 0; way < kWays; ++way)
      sameEnd = sameEnd && ends[way].top == ends[kSkinned].top &&
                (way == kPlain || ends[way].record == ends[kSkinned].record);
    if (!sameEnd) rc = 3;
    // A leak shows as growth; a switch may free what the skin-off rounds made.
    else if (gdiAfterRounds > gdiStart || gdiAfterSwitches > gdiStart) rc = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
