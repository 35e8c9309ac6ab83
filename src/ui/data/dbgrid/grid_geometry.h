// Where things are in a data grid's client area: the title row, the row
// indicator, the columns (scrolled left by a pixel offset) and the rows
// (scrolled by a top row). Only the rows and columns that show are ever
// looked at, so the cost does not grow with the size of the result.
#pragma once

#include <vector>

namespace dbgrid {

struct TGridSpec {
  int ClientWidth = 0;
  int ClientHeight = 0;
  int IndicatorWidth = 0;  // 0 without the row indicator
  int TitleHeight = 0;     // 0 without titles
  int RowHeight = 0;
  int LineWidth = 1;       // grid lines between rows and columns
  int HorzOffset = 0;      // pixels the columns are scrolled to the left
  int TopRow = 0;          // display row shown first
};

// One shown column: its index in the column collection and its width.
struct TShownColumn {
  int Column = 0;
  int Width = 0;
};

struct TCellBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum class TGridArea { None, TopLeft, Title, Indicator, Cell };

struct TGridHit {
  TGridArea Area = TGridArea::None;
  int Row = -1;     // display row (Indicator, Cell)
  int Column = -1;  // column index (Title, Cell)
  // Title row only: the column whose right edge is under the point, for resizing.
  int ResizeColumn = -1;
};

class TGridGeometry {
 public:
  // `columns` are the visible columns in display order.
  TGridGeometry(const TGridSpec& spec, std::vector<TShownColumn> columns);

  const TGridSpec& Spec() const { return spec_; }
  int RowPitch() const { return spec_.RowHeight + spec_.LineWidth; }
  // Rows that fit whole into the data area (at least 1 when any fits at all).
  int PageRows() const;
  // Rows of which at least a part shows.
  int PaintRows() const;
  int RowTop(int row) const;
  // Width of all visible columns with their lines.
  int TotalWidth() const;
  int DataWidth() const;
  int MaxHorzOffset() const;

  // Shown columns that intersect the data area, with their boxes in the title row.
  std::vector<std::pair<TShownColumn, TCellBox>> ColumnsInView() const;
  // The cell box of a column (index in the collection) in a display row; an
  // empty box when the column is not visible.
  TCellBox CellBox(int row, int column) const;
  TCellBox TitleBox(int column) const;
  TGridHit HitTest(int x, int y, int rowCount) const;
  // For dropping a dragged column: the position (index among the visible
  // columns) whose middle is nearest to the right of x.
  int DropPosition(int x) const;

  // The top row that keeps `row` in view, moving as little as possible.
  static int TopRowShowing(int row, int topRow, int pageRows);
  static int ClampTopRow(int topRow, int rowCount, int pageRows);

  // Pixels of the resize handle on each side of a column's right edge.
  static constexpr int kResizeSlack = 3;

 private:
  int ColumnLeft(std::size_t position) const;
  TGridSpec spec_;
  std::vector<TShownColumn> columns_;
};

}  // namespace dbgrid
