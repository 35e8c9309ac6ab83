/*
 * Holds one sheet's cells as rows of variant values and grows rows and columns as cells are set.
 * It tracks each column's widest shown text as cells arrive, so AutoFitColumns need not rescan.
 * Writing over a cell sets writtenOver_, because a shorter new value cannot lower a running
 * maximum. The next AutoFitColumns then recomputes the widths from every cell.
 */
#include "core/workbook/sheet_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/workbook/cell_text.h"
#include "core/workbook/workbook.h"

namespace core::workbook {
namespace {

// The width of a number's text; whole numbers without making the text.
int NumberWidth(double v) {
  // Example: -120 gives 4. It starts at 2 for the sign and first digit, then adds one per division
  // by 10 while the value is 10 or more. Other values fall back to NumberText's length.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    int width = v < 0 ? 2 : 1;
    for (double m = std::fabs(v); m >= 10; m /= 10) ++width;
    return width;
  }
  return static_cast<int>(NumberText(v).size());
}

void CheckCell(int row, int column) {
  if (row < 1 || row > kMaxRows)
    throw EWorkbookError("行号 " + std::to_string(row) + " 超出 Excel 文件的范围（1 到 " +
                         std::to_string(kMaxRows) + "）。");
  if (column < 1 || column > kMaxColumns)
    throw EWorkbookError("列号 " + std::to_string(column) + " 超出 Excel 文件的范围（1 到 " +
                         std::to_string(kMaxColumns) + "）。");
}

}  // namespace

void TSheetBuilder::Set(int row, int column, TCellValue value) {
  CheckCell(row, column);
  auto& rows = model_.Rows;
  if (rows.size() < static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row));
  auto& cells = rows[static_cast<std::size_t>(row - 1)];
  if (cells.size() < static_cast<std::size_t>(column)) {
    // A new row takes the width of the widest so far at once.
    widest_ = std::max(widest_, static_cast<std::size_t>(column));
    // Reserving the widest row's width up front keeps a row filled left to right from reallocating
    // for each new column.
    if (cells.capacity() < widest_) cells.reserve(widest_);
    cells.resize(static_cast<std::size_t>(column));
  }
  auto& cell = cells[static_cast<std::size_t>(column - 1)];
  if (!std::holds_alternative<std::monostate>(cell)) writtenOver_ = true;
  NoteWidth(static_cast<std::size_t>(column - 1), value);
  // Counts every text write, cells written over included.
  if (std::holds_alternative<std::u16string>(value)) ++model_.TextsWritten;
  cell = std::move(value);
}

void TSheetBuilder::NoteWidth(std::size_t column, const TCellValue& value) {
  int width = 0;
  if (const auto* t = std::get_if<std::u16string>(&value)) width = DisplayWidth(*t);
  else if (const auto* n = std::get_if<double>(&value)) width = NumberWidth(*n);
  if (columnWidths_.size() <= column) columnWidths_.resize(column + 1);
  columnWidths_[column] = std::max(columnWidths_[column], width);
}

void TSheetBuilder::SetTextColumn(int column) {
  CheckCell(1, column);
  auto& cols = model_.TextColumns;
  if (cols.size() < static_cast<std::size_t>(column)) cols.resize(static_cast<std::size_t>(column));
  cols[static_cast<std::size_t>(column - 1)] = true;
}

void TSheetBuilder::AutoFitColumns() {
  if (writtenOver_) {
    // Recomputes from scratch; columns never written keep width zero.
    columnWidths_.clear();
    for (const auto& row : model_.Rows)
      for (std::size_t c = 0; c < row.size(); ++c) NoteWidth(c, row[c]);
    writtenOver_ = false;
  }
  const std::vector<int>& widest = columnWidths_;
  auto& widths = model_.ColumnWidths;
  // An empty column stays 0. For example, a widest text of 10 gives (10 + 1) * 256 = 2816, and
  // anything of 254 characters or more caps at 255 * 256.
  widths.assign(widest.size(), 0);
  // One character of room beside the text; an empty column keeps the default.
  for (std::size_t c = 0; c < widest.size(); ++c)
    widths[c] = widest[c] == 0 ? 0 : std::min(255, widest[c] + 1) * 256;
}

}  // namespace core::workbook
