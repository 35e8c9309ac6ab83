// The cells of a new one-sheet workbook as they are written, kept for the
// file writer and for the in-memory stand-in alike.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/workbook/biff8_stream.h"

namespace core::workbook {

class TSheetBuilder {
 public:
  // Raise EWorkbookError outside 1..kMaxRows, 1..kMaxColumns.
  void Set(int row, int column, TCellValue value);
  void SetTextColumn(int column);
  // Widths from the widest shown text of each column, in 1/256 of a character.
  void AutoFitColumns();
  const TSheetModel& Model() const { return model_; }

 private:
  // The widest shown text of each column so far, kept as cells are written
  // (while their text is at hand); a cell written over makes the sizing
  // look at every cell again.
  void NoteWidth(std::size_t column, const TCellValue& value);

  TSheetModel model_;
  std::size_t widest_ = 0;  // columns of the widest row written
  std::vector<int> columnWidths_;
  bool writtenOver_ = false;
};

}  // namespace core::workbook
