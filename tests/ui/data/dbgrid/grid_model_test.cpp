// The grid's pure parts: columns and their layout files, where things are in
// the client area, and the marked rows.
#include <gtest/gtest.h>

#include <fstream>

#include "grid_db_fixture.h"
#include "ui/data/dbgrid/bookmark_list.h"
#include "ui/data/dbgrid/grid_columns.h"
#include "ui/data/dbgrid/grid_geometry.h"

namespace dbgrid {
namespace {

// Collects the field name of each column in order, so a whole column list can be checked in one
// assertion.
std::vector<std::u16string> FieldNames(const TDBGridColumns& c) {
  std::vector<std::u16string> names;
  for (int i = 0; i < c.Count(); ++i) names.push_back(c[i].FieldName);
  return names;
}

// The default columns from RebuildDefault are dropped once Add is called, leaving only "mobile";
// the lookup of "MOBILE" shows field names match without regard to case, and the count of 2 is one
// OnChange for the rebuild and one for the Add.
TEST(GridColumns, AddingAColumnTurnsAutomaticColumnsIntoDesignColumns) {
  TDBGridColumns columns;
  int changes = 0;
  columns.OnChange = [&] { ++changes; };
  columns.RebuildDefault({u"a", u"b"}, nullptr);
  EXPECT_EQ(columns.State(), TColumnsState::csDefault);
  columns.Add(u"mobile", u"手机号", 79);
  EXPECT_EQ(columns.State(), TColumnsState::csCustomized);
  ASSERT_EQ(FieldNames(columns), std::vector<std::u16string>{u"mobile"});
  EXPECT_EQ(columns[0].Title.Caption, u"手机号");
  EXPECT_EQ(columns.IndexOfField(u"MOBILE"), 0);
  EXPECT_EQ(changes, 2);
  columns.Clear();
  EXPECT_EQ(columns.State(), TColumnsState::csDefault);
}

TEST(GridColumns, MoveShiftsTheColumnsBetween) {
  struct Case {
    int from, to;
    std::vector<std::u16string> expected;
  };
  // Move takes the column out at from and puts it in at to, shifting those between: moving 0 to 3
  // in a,b,c,d gives b,c,d,a, and equal indexes leave the order as it was.
  const Case cases[] = {
      {0, 3, {u"b", u"c", u"d", u"a"}},
      {3, 0, {u"d", u"a", u"b", u"c"}},
      {1, 2, {u"a", u"c", u"b", u"d"}},
      {2, 2, {u"a", u"b", u"c", u"d"}},
  };
  for (const Case& c : cases) {
    TDBGridColumns columns;
    for (auto n : {u"a", u"b", u"c", u"d"}) columns.Add(n);
    columns.Move(c.from, c.to);
    EXPECT_EQ(FieldNames(columns), c.expected) << c.from << "->" << c.to;
  }
  // With a single column, index 1 is past the end, so Move throws std::out_of_range.
  TDBGridColumns columns;
  columns.Add(u"a");
  EXPECT_THROW(columns.Move(0, 1), std::out_of_range);
}

// The Chinese file name is created on disk in the scratch directory, and Layout() equality after
// loading checks that order, visibility, widths, colour and titles all pass through the file.
TEST(GridColumns, LayoutFileRoundTripKeepsOrderVisibilityWidthsAndChineseTitles) {
  gridtest::TScratchDatabase scratch;
  const std::u16string file = scratch.File(u"通用视图.cfg");
  TDBGridColumns saved;
  saved.Add(u"name", u"姓名", 77).Title.Alignment = TAlignment::taCenter;
  saved.Add(u"mobile", u"手机号", 79);
  saved.Add(u"company", u"所在单位", 120).Visible = false;
  // Moving company from 2 to 0 gives company, name, mobile, so index 1 coloured on the next line
  // is name.
  saved.Move(2, 0);
  saved[1].Color = 0x00C0FFEE;
  saved.SaveToFile(file);

  TDBGridColumns loaded;
  loaded.Add(u"sex", u"性别");  // design columns the file replaces
  EXPECT_EQ(loaded.LoadFromFile(file), gridlayout::TLayoutLoad::Loaded);
  EXPECT_EQ(loaded.Layout(), saved.Layout());
  EXPECT_EQ(FieldNames(loaded), (std::vector<std::u16string>{u"company", u"name", u"mobile"}));
  EXPECT_FALSE(loaded[0].Visible);
  EXPECT_EQ(loaded[1].Title.Caption, u"姓名");
  EXPECT_EQ(loaded[1].Title.Alignment, TAlignment::taCenter);
}

// Loading a missing file returns Missing, and a file with bad content throws ELayoutError; in both
// cases the single design column and its title stay as they were.
TEST(GridColumns, MissingFileLeavesTheDesignColumnsAndABadFileRaises) {
  gridtest::TScratchDatabase scratch;
  TDBGridColumns columns;
  columns.Add(u"callnum", u"来电号码", 82);
  EXPECT_EQ(columns.LoadFromFile(scratch.File(u"none.cfg")), gridlayout::TLayoutLoad::Missing);
  ASSERT_EQ(columns.Count(), 1);
  const std::u16string bad = scratch.File(u"bad.cfg");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // LoadFromFile reads it.
  std::ofstream(std::filesystem::path(bad)) << "not a layout";
  EXPECT_THROW(columns.LoadFromFile(bad), gridlayout::ELayoutError);
  ASSERT_EQ(columns.Count(), 1);
  EXPECT_EQ(columns[0].Title.Caption, u"来电号码");
}

// Indicator 12, title 21, rows 18 + 1 line, columns 50 and 80 (+1 line each).
TGridGeometry Sample(int top = 0, int horz = 0, int height = 21 + 19 * 5 + 7) {
  // The default height 21 + 19 * 5 + 7 = 123 holds the title, five whole rows of 18 plus a line,
  // and 7 pixels of a sixth row. Column index 1 is left out of the list given below, and the hit
  // test skips it as hidden.
  TGridSpec s;
  s.ClientWidth = 100;
  s.ClientHeight = height;
  s.IndicatorWidth = 12;
  s.TitleHeight = 21;
  s.RowHeight = 18;
  s.LineWidth = 1;
  s.TopRow = top;
  s.HorzOffset = horz;
  return TGridGeometry(s, {{0, 50}, {2, 80}});
}

// 132 is the two columns with their lines (51 + 81); the data area is 100 minus the 12-pixel
// indicator, 88, so the view can scroll 132 - 88 = 44. A height of 10 is less than the 21-pixel
// title, so no whole row fits.
TEST(GridGeometry, PagesCountWholeRowsAndPaintThePartialOne) {
  const TGridGeometry g = Sample();
  EXPECT_EQ(g.PageRows(), 5);
  EXPECT_EQ(g.PaintRows(), 6);
  EXPECT_EQ(g.TotalWidth(), 132);
  EXPECT_EQ(g.DataWidth(), 88);
  EXPECT_EQ(g.MaxHorzOffset(), 44);
  EXPECT_EQ(Sample(0, 0, 10).PageRows(), 0);
}

// HitTest gets c.top + 5 as its third argument, so with top 0 the partial sixth row has no record
// and reports None. Rows map by 19 pixels below the title, so y = 62 falls in row 2; with top 100
// the first row hit is 100.
TEST(GridGeometry, HitTestFindsCellsTitlesIndicatorAndResizeEdges) {
  struct Case {
    int top, horz, x, y;
    TGridArea area;
    int row, column, resize;
  };
  const Case cases[] = {
      {0, 0, 5, 5, TGridArea::TopLeft, -1, -1, -1},
      {0, 0, 5, 30, TGridArea::Indicator, 0, -1, -1},
      {0, 0, 20, 30, TGridArea::Cell, 0, 0, -1},
      {0, 0, 20, 21 + 19 * 2 + 3, TGridArea::Cell, 2, 0, -1},
      {0, 0, 70, 30, TGridArea::Cell, 0, 2, -1},   // the hidden column 1 is skipped
      {0, 0, 20, 5, TGridArea::Title, -1, 0, -1},
      {0, 0, 62, 5, TGridArea::Title, -1, 0, 0},   // on column 0's right edge
      {0, 0, 64, 5, TGridArea::Title, -1, 2, 0},   // just right of it
      {100, 0, 20, 30, TGridArea::Cell, 100, 0, -1},
      {0, 40, 20, 30, TGridArea::Cell, 0, 0, -1},  // scrolled by 40: column 0 ends at 22
      {0, 40, 30, 30, TGridArea::Cell, 0, 2, -1},  // and column 2 starts at 23
      {0, 0, 20, 21 + 19 * 5 + 3, TGridArea::None, -1, -1, -1},  // past the last of 5 rows
  };
  for (const Case& c : cases) {
    const TGridHit hit = Sample(c.top, c.horz).HitTest(c.x, c.y, c.top + 5);
    EXPECT_EQ(hit.Area, c.area) << c.x << "," << c.y;
    EXPECT_EQ(hit.Row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(hit.Column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(hit.ResizeColumn, c.resize) << c.x << "," << c.y;
  }
}

// With top 10, row 12 is the third row shown, so its top is 21 + 2 * 19; its left is the 12-pixel
// indicator minus the 5-pixel offset plus column 0's 50 and its line, and the hidden column 1 gets
// an empty box.
TEST(GridGeometry, CellBoxesFollowTheScrollAndDropPositionsTheMiddles) {
  const TGridGeometry g = Sample(10, 5);
  const TCellBox box = g.CellBox(12, 2);
  EXPECT_EQ(box.Left, 12 - 5 + 51);
  EXPECT_EQ(box.Top, 21 + 2 * 19);
  EXPECT_EQ(box.Right - box.Left, 80);
  EXPECT_EQ(box.Bottom - box.Top, 18);
  const TCellBox hidden = g.CellBox(12, 1);
  EXPECT_EQ(hidden.Right, hidden.Left);
  // DropPosition counts the column middles left of x: 20 is before column 0's middle, 40 and 99
  // are between the two middles, and 200 is past both.
  EXPECT_EQ(Sample().DropPosition(20), 0);
  EXPECT_EQ(Sample().DropPosition(40), 1);
  EXPECT_EQ(Sample().DropPosition(99), 1);
  EXPECT_EQ(Sample().DropPosition(200), 2);
}

// TopRowShowing moves the top only as far as needed: current 5 with top 0 and a page of 5 sets top
// 1, putting it on the last line, while current 2 above top 4 becomes the top. ClampTopRow keeps
// the top within 0 and count minus page, or 0 when fewer rows than a page exist (7 with 3 rows
// gives 0).
TEST(GridGeometry, TopRowKeepsTheCurrentRowInViewAndStaysInRange) {
  EXPECT_EQ(TGridGeometry::TopRowShowing(3, 0, 5), 0);
  EXPECT_EQ(TGridGeometry::TopRowShowing(5, 0, 5), 1);
  EXPECT_EQ(TGridGeometry::TopRowShowing(2, 4, 5), 2);
  EXPECT_EQ(TGridGeometry::TopRowShowing(99999, 0, 20), 99980);
  EXPECT_EQ(TGridGeometry::ClampTopRow(99990, 100000, 20), 99980);
  EXPECT_EQ(TGridGeometry::ClampTopRow(-3, 100000, 20), 0);
  EXPECT_EQ(TGridGeometry::ClampTopRow(7, 3, 20), 0);
}

// Ten customers in descending id order: zero-based position i holds 客户(9 - i), and one-based
// record n holds 客户(10 - n).
class BookmarkListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.AddCustomers(10);
    query_.SetConnection(&scratch_.Connection());
    query_.SetSQL(u"select * from customer order by customerid desc");
    query_.Open();
    list_.SetDataSet(&query_);
  }
  // GotoBookmark moves the query, so after this helper the current record is the last marked row
  // rather than the one set before.
  std::vector<std::u16string> SelectedNames() {
    std::vector<std::u16string> names;
    for (int i = 0; i < list_.Count(); ++i) {
      query_.GotoBookmark(list_.Items(i));
      names.push_back(query_.FieldByName(u"name").AsString());
    }
    return names;
  }
  gridtest::TScratchDatabase scratch_;
  core::db::TADOQuery query_{nullptr};
  TBookmarkList list_;
};

// The two ranges overlap on positions 3 and 4, yet each row is listed once, and 4..2 marks the
// same rows as 2..4; positions 2..5 give 客户7 to 客户4. Record 6 is 客户4, so it is marked, and record
// 1 (客户9) is not.
TEST_F(BookmarkListTest, RangesInEitherDirectionMarkEachRowOnce) {
  list_.SelectRange(4, 2);
  list_.SelectRange(3, 5);
  EXPECT_EQ(SelectedNames(), (std::vector<std::u16string>{u"客户7", u"客户6", u"客户5", u"客户4"}));
  query_.SetRecNo(6);
  EXPECT_TRUE(list_.CurrentRowSelected());
  list_.SetCurrentRowSelected(false);
  EXPECT_EQ(list_.Count(), 3);
  query_.SetRecNo(1);
  EXPECT_FALSE(list_.CurrentRowSelected());
}

// changes counts one OnChange for SelectAll and one for the Refresh that dropped the deleted row;
// the second Refresh drops nothing, returns false and adds no change. After Close there is no
// current row, so none is reported as marked.
TEST_F(BookmarkListTest, SelectAllMarksEveryRowAndRefreshDropsDeletedOnes) {
  int changes = 0;
  list_.OnChange = [&] { ++changes; };
  list_.SelectAll();
  EXPECT_EQ(list_.Count(), 10);
  query_.SetRecNo(1);
  query_.Delete();
  EXPECT_TRUE(list_.Refresh());
  EXPECT_EQ(list_.Count(), 9);
  EXPECT_FALSE(list_.Refresh());
  EXPECT_EQ(changes, 2);
  query_.Close();
  EXPECT_FALSE(list_.CurrentRowSelected());
}

}  // namespace
}  // namespace dbgrid
