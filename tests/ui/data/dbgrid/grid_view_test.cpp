// What the grid shows and how it changes rows: pixels of cells, titles and
// owner-drawn rows, scrolling through a large result, and editing a table in
// place with the row posted when the user leaves it.
#include <algorithm>
#include <fstream>
#include <set>

#include "shared/gridsetup/setup_db_grid.h"
#include "grid_window_fixture.h"
#include "support/window/real_keys.h"
#include "ui/graphics/canvas.h"

namespace gridtest {
namespace {

constexpr ui::TColor kFixed = 0x0080C0FF;  // orange
constexpr ui::TColor kNameColumn = 0x00E0FFE0;  // pale green
constexpr ui::TColor kCheckedIn = 0x000000C0;  // dark red

// Twelve customers with three design columns, the first coloured and titles and indicator in
// kFixed; each test calls ShowAndSettle itself, so a draw handler or setup can be applied before
// the first paint.
class GridPaint : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    scratch.AddCustomers(12);
    grid->Columns().Add(u"name", u"客户名称", 110).Color = kNameColumn;
    grid->Columns().Add(u"mobile", u"手机号码", 120);
    grid->Columns().Add(u"company", u"所在单位", 100);
    grid->SetFixedColor(kFixed);
    Open(u"select * from customer order by customerid");
  }
};

TEST_F(GridPaint, CellsTitlesAndIndicatorShowTheirColours) {
  ShowAndSettle();
  const RECT cell = CellRect(3, 0);
  // Sampling 4 pixels in from the right edge, halfway down, stays clear of the left-aligned text
  // and the grid lines, so the pixel shows the background colour.
  EXPECT_EQ(ScreenPixel(cell.right - 4, (cell.top + cell.bottom) / 2), ui::ColorToRGB(kNameColumn));
  const RECT mobile = CellRect(3, 1);
  EXPECT_EQ(ScreenPixel(mobile.right - 4, (mobile.top + mobile.bottom) / 2), ui::ColorToRGB(ui::clWindow));
  EXPECT_EQ(ScreenPixel(mobile.right - 6, 6), ui::ColorToRGB(kFixed)) << "title row";
  EXPECT_EQ(ScreenPixel(5, (cell.top + cell.bottom) / 2), ui::ColorToRGB(kFixed)) << "row indicator";
  // The text of a cell is drawn in it: some pixel near its left differs from the background.
  bool inked = false;
  // A strip 28 pixels wide just inside the cell's left edge must hold at least one pixel not in
  // the column colour, which the drawn text of 客户3 provides.
  for (int x = cell.left + 2; x < cell.left + 30 && !inked; ++x)
    for (int y = cell.top + 2; y < cell.bottom - 2 && !inked; ++y)
      inked = ScreenPixel(x, y) != ui::ColorToRGB(kNameColumn);
  EXPECT_TRUE(inked);
}

TEST_F(GridPaint, OwnerDrawnRowsUseTheRowBeingPaintedAndTheSetUpLook) {
  // RowText reads the row being painted, not the query's current record, so only 客户4's row gets
  // the dark red brush, which DefaultDrawColumnCell then fills with.
  grid->OnDrawColumnCell = [this](base::TComponent*, const RECT& r, int col, ui::TColumn& c, ui::TGridDrawState s) {
    if (grid->RowText(u"name") == L"客户4") grid->Canvas().Brush.Color = kCheckedIn;
    grid->DefaultDrawColumnCell(r, col, c, s);
  };
  shared::SetupDBGrid(*grid);
  ShowAndSettle();
  // Title 20 + line, then rows of 35 + line.
  const int rowTop4 = 21 + 4 * 36;
  const int x = CellRect(4, 1).right - 4;
  EXPECT_EQ(ScreenPixel(x, rowTop4 + 2), ui::ColorToRGB(kCheckedIn));
  EXPECT_EQ(ScreenPixel(x, rowTop4 + 33), ui::ColorToRGB(kCheckedIn));
  EXPECT_EQ(ScreenPixel(x, rowTop4 - 3), ui::ColorToRGB(ui::clWindow));
  EXPECT_EQ(ScreenPixel(x, rowTop4 + 36 + 3), ui::ColorToRGB(ui::clWindow));
  EXPECT_EQ(ScreenPixel(CellRect(4, 0).right - 4, rowTop4 + 10), ui::ColorToRGB(kCheckedIn));

  // The file name is relative, so the bitmap lands in the working directory; more than 100000
  // bytes shows a full window image was written.
  SaveWindowBitmap(form->Handle(), "dbgrid.bmp");
  std::ifstream saved("dbgrid.bmp", std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long long>(saved.tellg()), 100000);
}

class GridLargeQuery : public GridWindowTest {
 protected:
  static constexpr int kRows = 100000;
  void SetUp() override {
    GridWindowTest::SetUp();
    scratch.AddCustomers(kRows);
    grid->Columns().Add(u"name", u"客户名称", 110);
    grid->Columns().Add(u"mobile", u"手机号码", 120);
    // The handler records DrawingRow for every cell drawn, so painted ends up holding each row a
    // paint pass touched.
    grid->OnDrawColumnCell = [this](base::TComponent*, const RECT&, int, ui::TColumn&, ui::TGridDrawState) {
      painted.insert(grid->DrawingRow());
    };
    Open(u"select * from customer order by customerid");
    ShowAndSettle();
  }
  int ScrollPos() {
    // Position, range and page are requested, but only nPos is compared with the grid's top row.
    SCROLLINFO si{sizeof(si), SIF_POS | SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(grid->Handle(), SB_VERT, &si);
    return si.nPos;
  }
  void Repaint() {
    // painted is cleared before the synchronous RDW_UPDATENOW repaint, so it holds only the rows
    // of that one pass.
    painted.clear();
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  std::set<int> painted;
};

// The scroll position equals the top row at the bottom of 100000 rows, so the bar counts rows one
// for one. Painted rows run from the top row to the last one, and after page up and line down at
// most page + 1 rows are drawn, counting a partly shown row.
TEST_F(GridLargeQuery, TheScrollBarReachesTheLastRowAndOnlyVisibleRowsArePainted) {
  const int page = grid->VisibleRowCount();
  ASSERT_GT(page, 5);
  SendMessageW(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(grid->TopRow(), kRows - page);
  EXPECT_EQ(ScrollPos(), kRows - page);
  Repaint();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(*painted.begin(), kRows - page);
  EXPECT_EQ(*painted.rbegin(), kRows - 1);
  EXPECT_EQ(query->RecNo(), 1) << "scrolling the view leaves the current row";

  SendMessageW(grid->Handle(), WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(grid->TopRow(), kRows - 2 * page);
  SendMessageW(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), kRows - 2 * page + 1);
  Repaint();
  EXPECT_LE(static_cast<int>(painted.size()), page + 1);
}

// Ctrl+End reaches record 100000, named 客户99999 because names start at 0. SB_TOP moves only the
// view; Up then makes record 99999 (zero-based row 99998) current, and showing it on the last line
// gives top 99998 - page + 1 = kRows - 1 - page.
TEST_F(GridLargeQuery, KeysMoveTheCurrentRowAndTheViewFollows) {
  Key(grid->Handle(), VK_END, /*ctrl=*/true);
  EXPECT_EQ(query->RecNo(), kRows);
  EXPECT_EQ(query->FieldByName(u"name").AsString(), u"客户99999");
  const int page = grid->VisibleRowCount();
  EXPECT_EQ(grid->TopRow(), kRows - page);
  SendMessageW(grid->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid->TopRow(), 0);
  Key(grid->Handle(), VK_UP);
  EXPECT_EQ(query->RecNo(), kRows - 1);
  EXPECT_EQ(grid->TopRow(), kRows - 1 - page) << "the current row came back into view at the bottom";
  Key(grid->Handle(), VK_PRIOR);
  EXPECT_EQ(query->RecNo(), kRows - 1 - page);
  Key(grid->Handle(), VK_HOME, true);
  EXPECT_EQ(query->RecNo(), 1);
  EXPECT_EQ(grid->TopRow(), 0);
}

// A grid over the room-type table, and the types the table holds.
class RoomTypeGrid : public GridWindowTest {
 protected:
  // A separate query on the same connection, in rowid order, shows what the table holds on disk,
  // not what sits in the grid's unposted row.
  std::vector<std::u16string> Stored() {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&scratch.Connection());
    q.SetSQL(u"select typename from roomtype order by rowid");
    q.Open();
    std::vector<std::u16string> names;
    for (; !q.Eof(); q.Next()) names.push_back(q.Fields(0).AsString());
    return names;
  }
};

class GridEditing : public RoomTypeGrid {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    core::db::TADOQuery fill(nullptr);
    fill.SetConnection(&scratch.Connection());
    // Three room types are inserted before the grid's query is opened, so it starts with three
    // rows and one automatic column.
    fill.SetSQL(u"insert into roomtype (typename) values ('标准间'), ('大床房'), ('套房')");
    fill.ExecSQL();
    Open(u"select * from roomtype");
    ShowAndSettle();
  }
};

// The Down key goes to the editor's own window; it closes the editor, posts the row and moves to
// record 2, and only then does the table show the new name.
TEST_F(GridEditing, TheEditedCellIsPostedWhenTheUserLeavesTheRow) {
  ASSERT_EQ(grid->Columns().Count(), 1) << "automatic columns from the table's fields";
  Click(CellPoint(0, 0));
  Key(grid->Handle(), VK_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), L"标准间");
  grid->InplaceEditor()->SetText(L"豪华套房");
  Key(grid->InplaceEditor()->Handle(), VK_DOWN);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(query->RecNo(), 2);
  EXPECT_EQ(query->State(), core::db::TDataSetState::dsBrowse);
  EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"豪华套房", u"大床房", u"套房"}));
}

// A character sent to the grid opens the editor with that character as its text. Enter closes the
// editor but leaves the row in dsEdit, so the table still holds 大床房 until the click on row 2 posts
// it.
TEST_F(GridEditing, TypingStartsTheEditorEnterKeepsTheRowOpenAndAClickElsewherePostsIt) {
  Click(CellPoint(1, 0));
  SendMessageW(grid->Handle(), WM_CHAR, L'双', 1);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), L"双");
  grid->InplaceEditor()->SetText(L"双床房");
  Key(grid->InplaceEditor()->Handle(), VK_RETURN);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(query->State(), core::db::TDataSetState::dsEdit);
  EXPECT_EQ(Stored()[1], u"大床房") << "not written before the row is left";
  Click(CellPoint(2, 0));
  EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"标准间", u"双床房", u"套房"}));
}

TEST_F(GridEditing, ARowSelectGridNeverEditsAppendsOrDeletesFromTheKeyboard) {
  // Delete confirmation is off, so a Ctrl+Delete that went through would not stop at a dialog;
  // with dgRowSelect each key below, pressed on the last row, must leave the state, the count of 3
  // and the editor unchanged.
  grid->SetOptions((grid->Options() | ui::dgRowSelect | ui::dgEditing) & ~ui::dgConfirmDelete);
  const std::vector<std::u16string> before = Stored();
  Click(CellPoint(2, 0));  // the last row
  struct Case {
    WORD key;
    bool ctrl;
  } cases[] = {{VK_DOWN, false}, {VK_INSERT, false}, {VK_DELETE, true}, {VK_F2, false}, {VK_RETURN, false}};
  for (const auto& c : cases) {
    Key(grid->Handle(), c.key, c.ctrl);
    EXPECT_EQ(query->State(), core::db::TDataSetState::dsBrowse) << c.key;
    EXPECT_EQ(query->RecordCount(), 3) << c.key;
    EXPECT_FALSE(grid->EditorMode()) << c.key;
  }
  SendMessageW(grid->Handle(), WM_CHAR, L'x', 1);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(query->RecNo(), 3);
  EXPECT_EQ(Stored(), before);
  // Moving still works.
  Key(grid->Handle(), VK_UP);
  EXPECT_EQ(query->RecNo(), 2);
}

// Escape discards the typed text and cancels the row, so leaving it by clicking row 0 writes
// nothing. A read-only grid opens no editor on F2 or typing, and neither does a count(*) result
// with read-only off.
TEST_F(GridEditing, EscapeDropsTheTypedTextAndReadOnlyGridsOpenNoEditor) {
  Click(CellPoint(2, 0));
  Key(grid->Handle(), VK_F2);
  grid->InplaceEditor()->SetText(L"不要");
  Key(grid->InplaceEditor()->Handle(), VK_ESCAPE);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(query->State(), core::db::TDataSetState::dsBrowse);
  Click(CellPoint(0, 0));
  EXPECT_EQ(Stored()[2], u"套房");

  grid->SetReadOnly(true);
  Key(grid->Handle(), VK_F2);
  SendMessageW(grid->Handle(), WM_CHAR, L'x', 1);
  EXPECT_FALSE(grid->EditorMode());

  Open(u"select count(*) as n from roomtype");  // not a table's rows: nothing to edit
  grid->SetReadOnly(false);
  Key(grid->Handle(), VK_F2);
  EXPECT_FALSE(grid->EditorMode());
}

// New rows typed one after another from the keyboard, as the room types are
// entered: each Down saves the row just typed and opens the next new row,
// whatever the table held before.
using GridAppending = RoomTypeGrid;

// The same keystrokes run over tables holding zero, one and two rows first. RealKey and RealType
// send real keyboard input, so the grid takes focus after each show.
TEST_F(GridAppending, EachDownSavesTheTypedRowAndOpensAFreshOne) {
  const std::vector<std::vector<std::u16string>> before = {{}, {u"标准间"}, {u"标准间", u"商务间"}};
  for (const auto& rows : before) {
    SCOPED_TRACE(rows.size());
    core::db::TADOQuery fill(nullptr);
    fill.SetConnection(&scratch.Connection());
    fill.SetSQL(u"delete from roomtype");
    fill.ExecSQL();
    for (const auto& name : rows) {
      // The names come from the fixed list above, spliced into the SQL as literals.
      fill.SetSQL(u"insert into roomtype (typename) values ('" + name + u"')");
      fill.ExecSQL();
    }
    Open(u"select * from roomtype");
    ShowAndSettle();
    grid->SetFocus();
    testing_window::RealKey(VK_END, {VK_CONTROL});
    testing_window::RealKey(VK_DOWN);  // below the last row: a new row
    testing_window::RealType(L"大床房");
    testing_window::RealKey(VK_DOWN);
    testing_window::RealType(L"套房");
    testing_window::RealKey(VK_DOWN);

    std::vector<std::u16string> expected = rows;
    expected.push_back(u"大床房");
    expected.push_back(u"套房");
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(query->State(), core::db::TDataSetState::dsInsert) << "a fresh row waits below";
    // DisplayRow equals the number of stored rows, which puts the waiting new row one past the
    // last saved one.
    EXPECT_EQ(query->DisplayRow(), static_cast<int>(expected.size()));
    // Leaving the untouched new row stores nothing more.
    testing_window::RealKey(VK_UP);
    EXPECT_EQ(query->State(), core::db::TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(), expected);
    // Hiding the form lets the next pass's ShowAndSettle show it again after the table is
    // refilled.
    form->Hide();
  }
}

}  // namespace
}  // namespace gridtest
