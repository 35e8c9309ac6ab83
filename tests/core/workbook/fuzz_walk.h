// How the workbook fuzz targets read an opened workbook: every sheet, and the
// cells of each sheet's used range. One far cell makes that range span most
// of the sheet (a legitimate file may hold one): past a bounded number of
// cells only the leading rows, the last row and the last column are read, so
// the work grows with rows plus columns, not their product. The last row and
// the last column must each hold a non-empty cell. Returns how many cells
// were read.
#pragma once

#include <cstddef>

#include "core/workbook/workbook.h"

namespace workbook_fuzz {

inline constexpr int kWholeRangeCells = 1 << 16;

inline std::size_t ReadSheets(core::workbook::IWorkbook& book) {
  std::size_t read = 0;
  const auto filled = [&](int r, int c) {
    ++read;
    return !book.CellText(r, c).empty();
  };
  for (int s = 1; s <= book.SheetCount(); ++s) {
    (void)book.SheetName(s);
    book.ActivateSheet(s);
    const int lastRow = book.LastRow(), lastColumn = book.LastColumn();
    if (lastRow > core::workbook::kMaxRows || lastColumn > core::workbook::kMaxColumns) __builtin_trap();
    if ((lastRow == 0) != (lastColumn == 0)) __builtin_trap();
    if (lastRow == 0) continue;
    const int leadingRows = kWholeRangeCells / lastColumn;
    for (int r = 1; r < lastRow && r <= leadingRows; ++r)
      for (int c = 1; c < lastColumn; ++c) (void)filled(r, c);
    bool lastRowFilled = false, lastColumnFilled = false;
    for (int c = 1; c <= lastColumn; ++c) lastRowFilled |= filled(lastRow, c);
    for (int r = 1; r <= lastRow; ++r) lastColumnFilled |= filled(r, lastColumn);
    if (!lastRowFilled || !lastColumnFilled) __builtin_trap();
  }
  return read;
}

}  // namespace workbook_fuzz
