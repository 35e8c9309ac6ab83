// A BIFF8 or BIFF5 workbook stream read into memory: the worksheets in the
// order of the workbook's sheet list, each with its cells (charts, macro
// sheets and modules are left out). The stream is checked
// on the way: every record inside the stream and no longer than its version
// allows, BOF first and substreams closed, every sheet's offset on a BOF
// record, every field inside its record, no more rows and columns than the
// format holds. An encrypted workbook is refused, since its record bodies
// are not what they seem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/text_pool.h"

namespace core::workbook {

enum class TCellKind : std::uint8_t { Number, Date, Time, DateTime, Duration, SharedText, Text };

struct TBiffCell {
  std::uint32_t Key;  // row << 8 | column, both from 0
  TCellKind Kind;
  std::uint32_t Text;  // into the shared strings or the book's own texts
  double Number;
};

struct TBiffSheet {
  std::u16string Name;
  // By key; of two cells at one place the later record comes last.
  std::vector<TBiffCell> Cells;
  // Where each row's cells begin in Cells, and one past the last row's end.
  std::vector<std::uint32_t> RowStarts;
  // One past the last row and column holding a number or a non-empty text.
  int UsedRows = 0;
  int UsedColumns = 0;
  // Rows and columns from 0; null for an empty cell.
  const TBiffCell* Find(int row, int column) const;
};

struct TBiffBook {
  std::vector<TBiffSheet> Sheets;
  TTextPool SharedStrings;
  TTextPool Texts;
  bool Date1904 = false;

  // As a person sees the cell: text as written, numbers by NumberText, dates
  // and times in the stored date form.
  std::u16string TextOf(const TBiffCell& cell) const;
};

// Throws EWorkbookDamage with the reason.
TBiffBook ReadBiffBook(std::string_view stream);

}  // namespace core::workbook
