// Opening a 100,000-row customer list under a grid and painting the grid's
// last page: the figures a user feels when a large address book is listed
// and scrolled to its end. Prints the times; it is not a test.
//
//   dbgrid_bench.exe [rows]      (default 100000)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchsupport/demo_customers.h"
#include "benchsupport/fresh_database.h"
#include "benchsupport/timing.h"
#include "core/db/connection.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "ui/application.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/graphics/canvas.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument makes atoi return 0, and max lifts it to 1, so "abc" or "-5" lists one
  // row.
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  int rc = 0;
  try {
    // Declared first in the try block, so the database is destroyed after the connection and
    // application that use it.
    const bench_support::FreshDatabase database;
    core::db::TADOConnection con(nullptr);
    con.Open(database.File());
    bench_support::FillCustomers(con, rows);

    ui::TApplication app;
    auto* form = app.CreateForm<ui::TForm>();
    form->SetBounds(0, 0, 900, 600);
    auto* query = new core::db::TADOQuery(form);
    query->SetConnection(&con);
    query->SetSQL(u"select * from customer where 1=1 ");
    auto* source = new core::db::TDataSource(form);
    source->SetDataSet(query);
    auto* grid = new ui::TDBGrid(form);
    grid->SetParent(form);
    grid->SetAlign(ui::TAlign::alClient);
    grid->SetDataSource(source);
    grid->SetOptions(grid->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    const char16_t* fields[] = {u"name", u"mobile", u"sex", u"birthday", u"company", u"address"};
    for (const char16_t* f : fields) grid->Columns().Add(f, {}, 120);
    // Counts handler calls. It is reset before the paint loop, so cells / 50 gives the cells drawn
    // by one paint.
    int cells = 0;
    grid->OnDrawColumnCell = [grid, &cells](base::TComponent*, const RECT& r, int, ui::TColumn& c, ui::TGridDrawState) {
      // What the pages do: fill, then the field's text word-wrapped inside a margin.
      ++cells;
      grid->Canvas().FillRect(r);
      // Insets 4 px left and right and 2 px top and bottom: a cell {0,0,120,20} gives the box
      // {4,2,116,18}.
      RECT box{r.left + 4, r.top + 2, r.right - 4, r.bottom - 2};
      grid->Canvas().DrawText(box, grid->RowText(c.FieldName), DT_WORDBREAK | DT_NOPREFIX);
    };
    // Called before any timed loop, so whatever it costs stays out of the figures.
    form->HandleNeeded();

    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
      // Closing first makes every round a full reopen; in the first round the query was never
      // opened.
      query->Close();
      const auto t0 = Clock::now();
      query->Open();
      // Inside the timed span, so the open figures include grid set-up, as the first printed line
      // says.
      shared::SetupDBGrid(*grid);
      opens.push_back(Ms(Clock::now() - t0));
    }

    // The same statement without a grid, to tell the grid's share from the query's.
    std::vector<double> bare;
    {
      core::db::TADOQuery alone(nullptr);
      alone.SetConnection(&con);
      // The same statement text as the grid's query, so the difference is the grid's share.
      alone.SetSQL(query->SQL());
      for (int i = 0; i < 5; ++i) {
        alone.Close();
        const auto t0 = Clock::now();
        alone.Open();
        bare.push_back(Ms(Clock::now() - t0));
      }
    }

    // Scrolls to the bottom before painting, so each timed paint draws the last page.
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, grid->ClientWidth(), grid->ClientHeight());
    // The previous object is kept and put back before the bitmap is deleted, so the bitmap is not
    // deleted while still selected.
    HGDIOBJ old = SelectObject(memory, bitmap);
    std::vector<double> paints;
    cells = 0;
    for (int i = 0; i < 50; ++i) {
      const auto t0 = Clock::now();
      // The memory DC goes in as WPARAM, so the paint draws into the off-screen bitmap.
      grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
      paints.push_back(Ms(Clock::now() - t0));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    std::printf("rows: %d, grid %dx%d, top row %d, %d rows a page, %d cells painted\n", query->RecordCount(),
                grid->ClientWidth(), grid->ClientHeight(), grid->TopRow(), grid->VisibleRowCount(), cells / 50);
    std::printf("open (query + grid set-up): median %.1f ms, best %.1f ms  (goal < 200 ms)\n", Median(opens),
                *std::min_element(opens.begin(), opens.end()));
    std::printf("open of the query alone:    median %.1f ms, best %.1f ms\n", Median(bare),
                *std::min_element(bare.begin(), bare.end()));
    std::printf("paint of the last page:     median %.2f ms, worst %.2f ms  (goal < 16 ms)\n", Median(paints),
                *std::max_element(paints.begin(), paints.end()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dbgrid_bench: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
