// A data grid deep inside a page that a scrolling page area carries
// sideways, as the spreadsheet-message page lies in the main window: the
// page area (a TScrollPanel with both its bars) holds a docked form, its
// page control, a tab sheet, a host panel, a second docked form, and there
// a list panel with the grid over many rows and a bottom panel with a
// button. Under skin 3 a real drag of the page area's horizontal thumb
// moves the whole page, the grid's skinned bar into view and out again; as
// each move has been handled, the screen over the area shows what a fresh
// paint of the window shows there: no strip the move uncovered still holds
// pixels carried in from beside it (the area's own vertical bar, a border),
// which the drag's next moves would smear across the page.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/db/connection.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/scroll_bar_fixture.h"
#include "skin/engine/skin_files.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/scroll_panel.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/data/dbgrid/grid_db_fixture.h"

namespace {

using scroll_fixture::THand;
using testing_window::PumpFor;

constexpr int kRows = 60;

// A form docked into a host as a page is.
void Dock(ui::TForm& form, ui::TWinControl& host) {
  form.SetAlign(ui::TAlign::alClient);
  form.SetBorderStyle(ui::TFormBorderStyle::bsNone);
  form.SetParent(&host);
  form.Show();
}

class NestedGridSidewaysDragTest : public skin_test::TSkinnedFormTest {
 protected:
  static void SetUpTestSuite() {
    database_ = new gridtest::TScratchDatabase();
    database_->AddCustomers(kRows);
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  void DropForm() override {
    form_.reset();
    connection_.reset();
  }

  // The main window at 800 by 600 with its page area; the page needs more
  // room than the area has, so the area shows both its bars and scrolls
  // sideways.
  void Build() {
    NewForm(0, 0, 800, 600, L"主窗口");
    area_ = new ui::TScrollPanel(form_.get());
    area_->SetParent(form_.get());
    area_->SetAlign(ui::TAlign::alClient);
    area_->SetCaption(L"");
    area_->ContentMinSize = [] { return SIZE{1100, 640}; };

    auto* sendPage = ui::CreateForm<ui::TForm>(form_.get());
    auto* pages = new ui::TPageControl(sendPage);
    pages->SetParent(sendPage);
    pages->SetAlign(ui::TAlign::alClient);
    pages->SetTabPosition(ui::TTabPosition::tpBottom);
    auto* sheet = new ui::TTabSheet(sendPage);
    sheet->SetPageControl(pages);
    sheet->SetCaption(L"发Excel短信");
    auto* host = new ui::TPanel(sendPage);
    host->SetParent(sheet);
    host->SetAlign(ui::TAlign::alClient);
    host->SetBevelOuter(ui::TBevelCut::bvNone);
    host->SetCaption(L"");
    pages->SetActivePageIndex(0);

    auto* listPage = ui::CreateForm<ui::TForm>(sendPage);
    list_ = new ui::TPanel(listPage);
    list_->SetParent(listPage);
    list_->SetAlign(ui::TAlign::alClient);
    list_->SetBevelOuter(ui::TBevelCut::bvNone);
    list_->SetCaption(L"");
    auto* bottom = new ui::TPanel(listPage);
    bottom->SetParent(list_);
    bottom->SetAlign(ui::TAlign::alBottom);
    bottom->SetHeight(44);
    bottom->SetCaption(L"");
    auto* send = new ui::TButton(listPage);
    send->SetParent(bottom);
    send->SetBounds(380, 8, 100, 28);
    send->SetCaption(L"发送短信");

    connection_ = std::make_unique<core::db::TADOConnection>(nullptr);
    connection_->Open(database_->File(u"data.mdb"));
    auto* query = new core::db::TADOQuery(listPage);
    query->SetConnection(connection_.get());
    auto* source = new core::db::TDataSource(listPage);
    source->SetDataSet(query);
    grid_ = new ui::TDBGrid(listPage);
    grid_->SetParent(list_);
    grid_->SetAlign(ui::TAlign::alClient);
    grid_->SetDataSource(source);
    query->SetSQL(u"select * from customer order by customerid");
    query->Open();

    Dock(*sendPage, *area_);
    Dock(*listPage, *host);
  }

  SCROLLBARINFO Bar(HWND w, LONG which) const {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(w, which, &info);
    return info;
  }

  static gridtest::TScratchDatabase* database_;
  std::unique_ptr<core::db::TADOConnection> connection_;
  ui::TScrollPanel* area_ = nullptr;
  ui::TPanel* list_ = nullptr;
  ui::TDBGrid* grid_ = nullptr;
};

gridtest::TScratchDatabase* NestedGridSidewaysDragTest::database_ = nullptr;

// What the screen showed over the page area's client area as the area had
// handled one thumb-track notice, and what a fresh paint of the whole window
// showed there at once after it.
struct TFrame {
  int position;
  bool gridBarInView;
  RECT place;
  std::vector<COLORREF> seen, repainted;
};

TEST_F(NestedGridSidewaysDragTest, AfterEveryMoveOfTheThumbThePageShowsAsAFreshPaintShowsIt) {
  const skin_test::TSkinFiles skins;
  LoadSkinPath(skins.Shipped(3));
  Build();
  ShowSkinned(400);
  auto* skin = base::As<skin::TSkinScrollbar>(SkinOf(grid_));
  ASSERT_NE(skin, nullptr) << "the grid is skinned";
  ASSERT_TRUE(skin->VertBar && skin->VertBar->Shown) << "a panel over the grid's vertical bar";
  ASSERT_TRUE(GetWindowLongW(area_->Handle(), GWL_STYLE) & WS_HSCROLL) << "the page area scrolls sideways";
  ASSERT_TRUE(GetWindowLongW(area_->Handle(), GWL_STYLE) & WS_VSCROLL) << "the page area shows its vertical bar";

  const SCROLLBARINFO h = Bar(area_->Handle(), OBJID_HSCROLL);
  const RECT r = h.rcScrollBar;
  const int thumb = h.xyThumbBottom - h.xyThumbTop;
  ASSERT_GT(thumb, 10);
  auto at = [&](int along) { return POINT{r.left + along, (r.top + r.bottom) / 2}; };
  const int grab = h.xyThumbTop + thumb / 2;
  const HWND top = form_->Handle(), area = area_->Handle();
  // At each thumb-track notice, once the area has moved its page: the
  // screen over the area's client area as it is then, and as it is after
  // the whole window has been painted afresh.
  std::vector<TFrame> frames;
  ui::TWndMethod previous = area_->WindowProc;
  area_->WindowProc = [&](ui::TMessage& m) {
    previous(m);
    if (m.Msg != WM_HSCROLL || m.LParam != 0 || LOWORD(m.WParam) != SB_THUMBTRACK) return;
    TFrame f{area_->ScrollX(), false, {}, {}, {}};
    GetClientRect(area, &f.place);
    MapWindowPoints(area, nullptr, reinterpret_cast<POINT*>(&f.place), 2);
    RECT seen{};
    const RECT gridBar = Bar(grid_->Handle(), OBJID_VSCROLL).rcScrollBar;
    f.gridBarInView = IntersectRect(&seen, &gridBar, &f.place) != FALSE;
    f.seen = testing_window::ScreenRectPixels(f.place);
    if (std::getenv("SMS_SAVE_SMEAR"))
      testing_window::SaveScreenRectBitmap(f.place, "smear-" + std::to_string(frames.size() + 1) + "-seen.bmp");
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    f.repainted = testing_window::ScreenRectPixels(f.place);
    if (f.seen != f.repainted && std::getenv("SMS_SAVE_SMEAR"))
      testing_window::SaveScreenRectBitmap(f.place, "smear-" + std::to_string(frames.size() + 1) + "-fresh.bmp");
    frames.push_back(std::move(f));
  };
  // Steps to the right until the thumb is a little short of the bar's end
  // (the grid's bar is in view by then), then back, as a hand drags.
  const int free = (r.right - r.left) - 2 * GetSystemMetrics(SM_CXHSCROLL) - thumb;
  ASSERT_GT(free, 120) << "room for the thumb to travel";
  std::vector<int> moves(12, (free - 4) / 12);
  moves.insert(moves.end(), 6, -16);
  const bool finished = scroll_fixture::DragAlong(at, grab, moves, 150);
  area_->WindowProc = previous;
  EXPECT_TRUE(finished) << "the drag ended";
  EXPECT_GT(frames.size(), moves.size() / 2) << "the page moved at the thumb's moves";
  bool scrolled = false, barSeen = false;
  for (const TFrame& f : frames) {
    scrolled = scrolled || f.position > 0;
    barSeen = barSeen || f.gridBarInView;
  }
  EXPECT_TRUE(scrolled) << "the drag scrolled the page area";
  EXPECT_TRUE(barSeen) << "the grid's vertical bar came into view";
  for (size_t i = 0; i < frames.size(); ++i) {
    const TFrame& f = frames[i];
    SCOPED_TRACE("notice " + std::to_string(i + 1) + ", page at " + std::to_string(f.position));
    ASSERT_EQ(f.seen.size(), f.repainted.size());
    const int w = f.place.right - f.place.left;
    int stale = 0, left = w, right = -1;
    for (size_t p = 0; p < f.seen.size(); ++p)
      if (f.seen[p] != f.repainted[p]) {
        ++stale;
        const int x = static_cast<int>(p % static_cast<size_t>(w));
        left = std::min(left, x);
        right = std::max(right, x);
      }
    EXPECT_EQ(stale, 0) << "pixels that a paint of the window does not show, from x " << left << " to " << right
                        << " of the area's " << w;
  }
}

}  // namespace
