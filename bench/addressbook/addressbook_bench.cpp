// The address page on a book of 100,000 contacts in one group: listing the
// whole book, a search, and moving every selected contact to another group.
// Prints the median times; it is not a test.
//
//   addressbook_bench.exe [rows]      (default 100000)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addressbook/address_manage.h"
#include "benchsupport/demo_customers.h"
#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;

// Two groups, the contacts all in the first.
void Fill(core::db::TADOConnection& con, int rows) {
  // Group ids 1 and 2 are the ones used later: the tree's first group is clicked to list the
  // contacts, and MoveSelectedTo(2) sends them to the second.
  con.ExecuteScript(u"insert into customergroup values (1, '客户'); insert into customergroup values (2, '老客户');");
  bench_support::FillCustomers(con, rows);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi yields 0 for a non-numeric argument and keeps the sign of a negative one, so max clamps
  // both to one row: "abc" and "-5" each give 1.
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    core::gParam.cgroupsequence = 3;
    ui::TMessageBoxScript boxes;
    ui::TApplication app;
    auto data = std::make_unique<core::db::TdmData>(nullptr, shared::ProgramDir());
    // Set before the page is created and cleared before `data` is destroyed, so on the normal path
    // the global never outlives the module it points at.
    core::db::dmData = data.get();
    Fill(*data->conData, rows);
    auto* page = app.CreateForm<addressbook::TfrmAddressManage>();
    page->SetBounds(0, 0, 1000, 700);
    page->Show();
    // Lets the shown page finish its pending messages, so the first timed round does not also pay
    // for the initial show and paint.
    app.ProcessMessages();

    std::vector<double> open, search;
    for (int i = 0; i < 5; ++i) {
      // An empty query box makes the query list the whole book, which the RecordCount check below
      // relies on.
      page->edtQuery->Clear();
      const auto t0 = Clock::now();
      page->btnAllQueryClick(nullptr);
      // Repaint sits inside the timed span so each time covers the query, the grid fill and the
      // paint, as the printed label says.
      page->Repaint();
      open.push_back(Ms(Clock::now() - t0));
      if (page->qryAddress->RecordCount() != rows) throw std::runtime_error("the whole book was not listed");
    }
    for (int i = 0; i < 5; ++i) {
      page->cbbQueryField->SetItemIndex(0);  // 手机号
      page->cbbQueryType->SetItemIndex(3);   // 包含
      // Each round searches a different text ("80000" to "80004"), so no two searches are
      // identical; with the default size, contact 80000's mobile 13800080000 contains "80000".
      page->edtQuery->SetText(L"8000" + std::to_wstring(i));
      const auto t0 = Clock::now();
      page->btnAllQueryClick(nullptr);
      page->Repaint();
      search.push_back(Ms(Clock::now() - t0));
    }
    // Every contact of group 1 selected and moved to group 2.
    page->edtQuery->Clear();
    // The first child of the tree's first node is group 1, and the click handler then loads that
    // group's contacts into the grid.
    page->treAddressGroup->SetSelected(page->treAddressGroup->Items().GetFirstNode()->Item(0));
    page->treAddressGroupClick(nullptr);
    page->grdAddress->SelectedRows().SelectAll();
    // The clock starts only after the selection is made, so the figure covers just the move and
    // its repaint.
    const auto t0 = Clock::now();
    page->MoveSelectedTo(2);
    page->Repaint();
    const double move = Ms(Clock::now() - t0);
    core::db::TADOQuery check(nullptr);
    check.SetConnection(data->conData);
    // Groups are stored as tokens such as '(2)', the same form FillCustomers writes as '(1)', so
    // the count must equal `rows` after the move.
    check.SetSQL(u"select count(*) from customer where customergroupid = '(2)'");
    check.Open();
    if (check.Fields(0).AsInteger() != rows) throw std::runtime_error("not every contact was moved");

    std::printf("address book of %d contacts\n", rows);
    std::printf("  open the whole book (query + grid + paint), median of 5: %8.1f ms\n", Median(open));
    std::printf("  search (mobile contains, whole book),      median of 5: %8.1f ms\n", Median(search));
    std::printf("  move %d selected contacts to another group:          %8.1f ms\n", rows, move);
    // The page is deleted and the global cleared before the unique_ptr destroys the data module at
    // the end of the try block.
    delete page;
    core::db::dmData = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
