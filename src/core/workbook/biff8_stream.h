// The BIFF8 workbook stream of a one-sheet workbook: workbook globals (code
// page, window, fonts, cell formats, the sheet's entry, the shared string
// table) and one worksheet (column formats and widths, dimensions, cells).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace core::workbook {

using TCellValue = std::variant<std::monostate, double, std::u16string>;

struct TSheetModel {
  std::u16string Name = u"Sheet1";
  // Rows[r][c] is the cell of row r + 1, column c + 1; rows may be ragged.
  std::vector<std::vector<TCellValue>> Rows;
  // Per column (index c for column c + 1): formatted as text; width in 1/256
  // of a character, 0 for the default width.
  std::vector<bool> TextColumns;
  std::vector<int> ColumnWidths;
  // How many texts were written (cells written over count again): sizes the
  // writer's string table up front; 0 lets the table grow as it fills.
  std::size_t TextsWritten = 0;
};

// The stream in three pieces: everything before the cell records, the cell
// records, and what ends the sheet; the file writer lays them into the file
// without joining them first. Raises EWorkbookError for a sheet beyond the
// format's limits (rows, columns, 32767 characters of text in a cell).
struct TBiff8Pieces {
  std::string Head, Cells, Tail;
};
TBiff8Pieces BuildBiff8Pieces(const TSheetModel& sheet);
// The same pieces joined.
std::string BuildBiff8Stream(const TSheetModel& sheet);

}  // namespace core::workbook
