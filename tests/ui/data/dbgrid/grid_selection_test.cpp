// What the user picks in the grid: marked rows by mouse and keyboard, and
// columns moved, resized and hidden, carried through a layout file.
#include <algorithm>

#include "shared/gridsetup/setup_db_grid.h"
#include "grid_window_fixture.h"
#include "base/properties/properties.h"

namespace gridtest {
namespace {

class GridSelection : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    scratch.AddCustomers(30);
    grid->SetOptions(grid->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    Open(u"select name, mobile from customer order by customerid");
    ShowAndSettle();
  }
  std::vector<std::u16string> SelectedNames() {
    std::vector<std::u16string> names;
    for (core::db::TBookmark b : grid->SelectedRows().All()) {
      query->GotoBookmark(b);
      names.push_back(query->FieldByName(u"name").AsString());
    }
    return names;
  }
};

TEST_F(GridSelection, PlainCtrlAndShiftClicksMarkTheRowsABookmarkListHolds) {
  Click(CellPoint(2, 0));
  EXPECT_EQ(SelectedNames(), std::vector<std::u16string>{u"客户2"});
  EXPECT_EQ(query->RecNo(), 3);

  Click(CellPoint(5, 1), MK_CONTROL);
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户2", u"客户5"}));

  Click(CellPoint(8, 0), MK_SHIFT);  // from the last clicked row, replacing the rest
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户5", u"客户6", u"客户7", u"客户8"}));

  Click(CellPoint(6, 0), MK_CONTROL);  // Ctrl on a marked row unmarks it
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户5", u"客户7", u"客户8"}));

  Click(CellPoint(1, 0), MK_CONTROL | MK_SHIFT);  // Ctrl+Shift adds a range to the marks
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户1", u"客户2", u"客户3", u"客户4", u"客户5",
                                                          u"客户6", u"客户7", u"客户8"}));

  Click(CellPoint(4, 1));
  EXPECT_EQ(SelectedNames(), std::vector<std::u16string>{u"客户4"});
}

TEST_F(GridSelection, CtrlAMarksEveryRowAndShiftArrowsExtendFromTheCurrentRow) {
  grid->SetFocus();
  Key(grid->Handle(), 'A');  // without Ctrl it is no command
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
  Key(grid->Handle(), 'A', /*ctrl=*/true);
  EXPECT_EQ(grid->SelectedRows().Count(), 30);

  Click(CellPoint(3, 0));
  Key(grid->Handle(), VK_DOWN, false, /*shift=*/true);
  Key(grid->Handle(), VK_DOWN, false, true);
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户3", u"客户4", u"客户5"}));
  Key(grid->Handle(), VK_DOWN);  // a plain move drops the marks
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
  EXPECT_EQ(query->RecNo(), 7);

  query->Requery();  // the marks belong to one opening of the query
  Key(grid->Handle(), 'A', true);
  query->Close();
  query->Open();
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
}

TEST_F(GridSelection, WithoutMultiSelectNothingIsMarked) {
  grid->SetOptions(grid->Options() & ~ui::dgMultiSelect);
  Click(CellPoint(2, 0));
  Click(CellPoint(4, 0), MK_CONTROL);
  Key(grid->Handle(), 'A', true);
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
  EXPECT_EQ(query->RecNo(), 5);
}

class GridLayout : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    scratch.AddCustomers(5);
    DesignColumns(*grid);
    Open(u"select * from customer");
    ShowAndSettle();
  }
  static void DesignColumns(ui::TDBGrid& g) {
    g.Columns().Add(u"name", u"姓名", 77).Title.Alignment = gridlayout::TAlignment::taCenter;
    g.Columns().Add(u"mobile", u"手机号", 79);
    g.Columns().Add(u"company", u"所在单位", 90);
    g.Columns().Add(u"address", u"地址", 60);
  }
  POINT TitlePoint(int column, int dx = 0) {
    const RECT r = CellRect(grid->TopRow(), column);
    return POINT{(r.left + r.right) / 2 + dx, grid->TitleRowHeight() / 2};
  }
  void Drag(POINT from, POINT to) {
    SendMessageW(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, to.y));
    SendMessageW(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
};

TEST_F(GridLayout, ColumnsMovedResizedAndHiddenByTheUserSurviveTheLayoutFile) {
  std::vector<std::pair<int, int>> moves;
  grid->OnColumnMoved = [&](base::TComponent*, int from, int to) { moves.push_back({from, to}); };
  int titleClicks = 0;
  grid->OnTitleClick = [&](ui::TColumn&) { ++titleClicks; };

  // Drag "姓名" to the right of "所在单位".
  const RECT third = CellRect(0, 2);
  Drag(TitlePoint(0), POINT{third.right - 5, 8});
  ASSERT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(titleClicks, 0);
  EXPECT_EQ(grid->Columns()[2].FieldName, u"name");

  // Widen "手机号" (now first) by dragging its right edge.
  const RECT first = CellRect(0, 0);
  Drag(POINT{static_cast<int>(first.right), 8}, POINT{static_cast<int>(first.right) + 30, 8});
  EXPECT_EQ(grid->Columns()[0].Width, 79 + 30);
  grid->Columns()[1].Visible = false;  // "所在单位"
  grid->Columns().Changed();

  const std::u16string file = scratch.File(u"grdAddress.cfg");
  grid->Columns().SaveToFile(file);

  // A second grid on the same query, with its own design columns, loads the file.
  ui::TDBGrid* other = NewGrid();
  DesignColumns(*other);
  ASSERT_EQ(other->Columns().LoadFromFile(file), gridlayout::TLayoutLoad::Loaded);
  const auto& loaded = other->Columns();
  ASSERT_EQ(loaded.Count(), 4);
  const char16_t* fields[] = {u"mobile", u"company", u"name", u"address"};
  const char16_t* titles[] = {u"手机号", u"所在单位", u"姓名", u"地址"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded[i].FieldName, fields[i]);
    EXPECT_EQ(loaded[i].Title.Caption, titles[i]);
    EXPECT_EQ(loaded[i].FieldIndex, query->FieldByName(fields[i]).Index()) << "bound to the open query";
  }
  EXPECT_EQ(loaded[0].Width, 109);
  EXPECT_FALSE(loaded[1].Visible);
  EXPECT_EQ(loaded[2].Title.Alignment, gridlayout::TAlignment::taCenter);
}

TEST_F(GridLayout, MovingAnotherColumnAcrossTheCurrentOneKeepsTheCurrentField) {
  auto currentField = [&] { return grid->Columns()[grid->SelectedIndex()].FieldName; };
  Click(CellPoint(1, 1));
  ASSERT_EQ(currentField(), u"mobile");
  // "姓名" from the left of the current column to its right ...
  const RECT third = CellRect(0, 2);
  Drag(TitlePoint(0), POINT{third.right - 5, 8});
  ASSERT_EQ(grid->Columns()[2].FieldName, u"name");
  EXPECT_EQ(currentField(), u"mobile");
  // ... and "地址" from its right to the far left.
  const RECT first = CellRect(0, 0);
  Drag(TitlePoint(3), POINT{static_cast<int>(first.left) + 3, 8});
  ASSERT_EQ(grid->Columns()[0].FieldName, u"address");
  EXPECT_EQ(currentField(), u"mobile");
  // The current column itself moves with its field.
  Drag(TitlePoint(1), POINT{static_cast<int>(CellRect(0, 3).right) - 3, 8});
  ASSERT_EQ(grid->Columns()[3].FieldName, u"mobile");
  EXPECT_EQ(currentField(), u"mobile");
  // A move that does not cross it changes nothing.
  Drag(TitlePoint(0), POINT{static_cast<int>(CellRect(0, 1).right) - 3, 8});
  ASSERT_EQ(grid->Columns()[1].FieldName, u"address");
  EXPECT_EQ(currentField(), u"mobile");
}

TEST_F(GridLayout, TitleClicksReachTheHandlerAndSetupDBGridStopsResizeAndMove) {
  std::vector<std::u16string> clicked;
  grid->OnTitleClick = [&](ui::TColumn& c) { clicked.push_back(c.FieldName); };
  Click(TitlePoint(1));
  EXPECT_EQ(clicked, std::vector<std::u16string>{u"mobile"});

  shared::SetupDBGrid(*grid);
  EXPECT_FALSE(grid->DefaultDrawing());
  EXPECT_EQ(grid->DefaultRowHeight(), 35);
  EXPECT_EQ(grid->TitleRowHeight(), 20);
  EXPECT_EQ(grid->Options() & ui::dgColumnResize, 0u);
  EXPECT_NE(grid->Options() & ui::dgTitles, 0u) << "other options stay";

  const RECT first = CellRect(0, 0);
  Drag(POINT{static_cast<int>(first.right), 8}, POINT{static_cast<int>(first.right) + 30, 8});
  Drag(TitlePoint(0), TitlePoint(3));
  EXPECT_EQ(grid->Columns()[0].Width, 77);
  EXPECT_EQ(grid->Columns()[0].FieldName, u"name");
  // With resizing and moving off, each of the two presses was a plain title click.
  EXPECT_EQ(clicked, (std::vector<std::u16string>{u"mobile", u"name", u"name"}));
}

TEST_F(GridLayout, PublishedPropertiesReadAndWriteByName) {
  EXPECT_EQ(grid->ClassName(), "TDBGrid");
  EXPECT_TRUE(grid->InheritsFrom("TCustomGrid"));
  EXPECT_TRUE(grid->InheritsFrom("TCustomDBGrid"));
  wchar_t cls[32] = {};
  GetClassNameW(grid->Handle(), cls, 32);
  EXPECT_STREQ(cls, L"TDBGrid");
  // Window scroll bars, which the system shows only while the rows or columns do not fit.
  EXPECT_FALSE(GetWindowLongW(grid->Handle(), GWL_STYLE) & WS_VSCROLL);
  grid->SetAlign(ui::TAlign::alNone);
  grid->SetBounds(0, 0, 160, 80);
  const LONG style = GetWindowLongW(grid->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & WS_HSCROLL);

  EXPECT_TRUE(base::SetPropByName(grid, "FixedColor", L"255"));
  EXPECT_EQ(grid->FixedColor(), 255);
  EXPECT_EQ(base::GetOrdProp(grid, "fixedcolor"), 255);
  EXPECT_EQ(base::GetPropAsString(grid, "BorderStyle"), L"bsSingle");
  EXPECT_TRUE(base::SetPropByName(grid, "Options", L"[dgTitles,dgMultiSelect]"));
  EXPECT_EQ(grid->Options(), ui::dgTitles | ui::dgMultiSelect);
  EXPECT_EQ(base::GetObjectProp(grid, "DataSource").Component, source);
}

}  // namespace
}  // namespace gridtest
