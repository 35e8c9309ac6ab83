/*
 * Computes pixel positions in a data grid's client area from a TGridSpec and the shown columns in
 * display order. Rows stack below the title at RowPitch steps starting from TopRow. Columns run
 * right from the indicator, shifted left by HorzOffset, and each is followed by one line width.
 * The spec copied in the constructor is the only state, and nothing changes it later.
 * TopRowShowing and ClampTopRow need no instance.
 */
#include "ui/data/dbgrid/grid_geometry.h"

#include <algorithm>

namespace dbgrid {

TGridGeometry::TGridGeometry(const TGridSpec& spec, std::vector<TShownColumn> columns)
    : spec_(spec), columns_(std::move(columns)) {
  // Keeps RowPitch positive, so the divisions in PageRows, PaintRows and HitTest never divide by
  // zero.
  spec_.RowHeight = std::max(1, spec_.RowHeight);
  spec_.LineWidth = std::max(0, spec_.LineWidth);
}

int TGridGeometry::PageRows() const {
  const int area = spec_.ClientHeight - spec_.TitleHeight;
  if (area <= 0) return 0;
  return std::max(1, (area + spec_.LineWidth) / RowPitch());
}

int TGridGeometry::PaintRows() const {
  const int area = spec_.ClientHeight - spec_.TitleHeight;
  if (area <= 0) return 0;
  // Rounds up so that a partly shown row is counted: area 61 with pitch 20 gives 4.
  return (area + RowPitch() - 1) / RowPitch();
}

int TGridGeometry::RowTop(int row) const { return spec_.TitleHeight + (row - spec_.TopRow) * RowPitch(); }

int TGridGeometry::TotalWidth() const {
  int total = 0;
  for (const TShownColumn& c : columns_) total += c.Width + spec_.LineWidth;
  return total;
}

int TGridGeometry::DataWidth() const { return std::max(0, spec_.ClientWidth - spec_.IndicatorWidth); }

int TGridGeometry::MaxHorzOffset() const { return std::max(0, TotalWidth() - DataWidth()); }

int TGridGeometry::ColumnLeft(std::size_t position) const {
  int x = spec_.IndicatorWidth - spec_.HorzOffset;
  for (std::size_t i = 0; i < position; ++i) x += columns_[i].Width + spec_.LineWidth;
  return x;
}

std::vector<std::pair<TShownColumn, TCellBox>> TGridGeometry::ColumnsInView() const {
  std::vector<std::pair<TShownColumn, TCellBox>> out;
  int x = spec_.IndicatorWidth - spec_.HorzOffset;
  for (const TShownColumn& c : columns_) {
    const int right = x + c.Width;
    // A column is kept when its right line passes the indicator and it starts before the right
    // edge; the box covers the title row only.
    if (right + spec_.LineWidth > spec_.IndicatorWidth && x < spec_.ClientWidth)
      out.push_back({c, TCellBox{x, 0, right, spec_.TitleHeight}});
    x = right + spec_.LineWidth;
    if (x >= spec_.ClientWidth) break;
  }
  return out;
}

TCellBox TGridGeometry::CellBox(int row, int column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].Column != column) continue;
    const int left = ColumnLeft(i);
    const int top = RowTop(row);
    return TCellBox{left, top, left + columns_[i].Width, top + spec_.RowHeight};
  }
  // A column that is not among the shown ones gives the all-zero box.
  return TCellBox{};
}

TCellBox TGridGeometry::TitleBox(int column) const {
  TCellBox box = CellBox(spec_.TopRow, column);
  if (box.Right == box.Left) return box;
  box.Top = 0;
  box.Bottom = spec_.TitleHeight;
  return box;
}

TGridHit TGridGeometry::HitTest(int x, int y, int rowCount) const {
  TGridHit hit;
  if (x < 0 || y < 0 || x >= spec_.ClientWidth || y >= spec_.ClientHeight) return hit;
  const bool inTitle = y < spec_.TitleHeight;
  if (!inTitle) {
    // A point in the data area below the last row hits nothing, not even the indicator.
    const int row = spec_.TopRow + (y - spec_.TitleHeight) / RowPitch();
    if (row >= rowCount) return hit;
    hit.Row = row;
  }
  if (x < spec_.IndicatorWidth) {
    hit.Area = inTitle ? TGridArea::TopLeft : TGridArea::Indicator;
    return hit;
  }
  int left = spec_.IndicatorWidth - spec_.HorzOffset;
  for (const TShownColumn& c : columns_) {
    const int edge = left + c.Width;
    // Resizing is offered only in the title row. It goes to the first column whose right edge,
    // widened by its line and by kResizeSlack on both sides, holds x.
    if (inTitle && x >= edge - kResizeSlack && x <= edge + spec_.LineWidth + kResizeSlack && hit.ResizeColumn < 0)
      hit.ResizeColumn = c.Column;
    if (x >= left && x < edge + spec_.LineWidth && hit.Column < 0) hit.Column = c.Column;
    left = edge + spec_.LineWidth;
    // Once the next left edge minus the slack is past x, no later column can be near it.
    if (left - kResizeSlack > x) break;
  }
  if (hit.Column < 0 && hit.ResizeColumn < 0) {
    hit.Row = -1;
    return hit;
  }
  // A title point just past the last column's line, within the slack, keeps Column -1 and has only
  // ResizeColumn set.
  hit.Area = inTitle ? TGridArea::Title : TGridArea::Cell;
  if (hit.Area == TGridArea::Cell && hit.Column < 0) hit.Area = TGridArea::None;
  return hit;
}

int TGridGeometry::DropPosition(int x) const {
  int left = spec_.IndicatorWidth - spec_.HorzOffset;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int middle = left + columns_[i].Width / 2;
    if (x < middle) return static_cast<int>(i);
    left += columns_[i].Width + spec_.LineWidth;
  }
  return static_cast<int>(columns_.size());
}

int TGridGeometry::TopRowShowing(int row, int topRow, int pageRows) {
  if (row < 0) return topRow;
  if (row < topRow) return row;
  const int page = std::max(1, pageRows);
  // A row below the view becomes the last full row: row 25, top 10 and page 10 give top 16.
  if (row >= topRow + page) return row - page + 1;
  return topRow;
}

int TGridGeometry::ClampTopRow(int topRow, int rowCount, int pageRows) {
  // 100 rows with 20 a page allow tops 0 to 80; fewer rows than a page allow only 0.
  const int maxTop = std::max(0, rowCount - std::max(1, pageRows));
  return std::clamp(topRow, 0, maxTop);
}

}  // namespace dbgrid
