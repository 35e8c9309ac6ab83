/*
 * Imports the first worksheet row by row, from sheet row 2 through the row of the last used cell.
 * Each row's number and text are judged by the sheet rules, and an accepted row goes to the sink.
 * A refused or failed row leaves a line and is counted. After each row that was stored or failed,
 * RowDone reports progress and may stop the import. The prefix table is built once for the whole
 * sheet.
 */
#include "core/excelsms/sheet_import.h"

#include <algorithm>
#include <exception>

#include "core/excelsms/sheet_rules.h"

namespace core::excelsms {

// Clamping LastRow to at least 1 makes an empty sheet and a titles-only sheet both give 0; a last
// used row of 10 gives 9.
int SheetDataRows(const core::workbook::IWorkbook& book) { return std::max(book.LastRow(), 1) - 1; }

TSheetImportResult ImportSheetMessages(core::workbook::IWorkbook& book, const TgParams& params,
                                       TWaitingRowSink& sink, const TSheetImportHooks& hooks) {
  TSheetImportResult result;
  if (book.SheetCount() < 1) return result;
  book.ActivateSheet(1);
  result.Total = SheetDataRows(book);
  // Data starts at row 2, so a Total of 9 means rows 2 through 10.
  const int last = result.Total + 1;
  const core::messaging::TPrefixTable prefixes(params);
  // Refused is counted here even when no Line hook is set.
  auto line = [&](const std::u16string& text) {
    ++result.Refused;
    if (hooks.Line) hooks.Line(text);
  };
  for (int row = 2; row <= last; ++row) {
    const std::u16string number = book.CellText(row, 1);
    // Here and in the three refusing verdicts, `continue` also skips RowDone, so progress is not
    // reported for such rows.
    if (number.empty()) continue;
    try {
      const std::u16string text = book.CellText(row, 2);
      switch (JudgeRow(number, text, params, prefixes)) {
        case TRowVerdict::Skip: continue;
        case TRowVerdict::TooLong: line(TooLongLine(row)); continue;
        case TRowVerdict::InvalidNumber: line(InvalidNumberLine(row)); continue;
        case TRowVerdict::Accept: break;
      }
      sink.Append(number, text);
      ++result.Imported;
    } catch (const std::exception&) {
      line(RowFailedLine(row));
    }
    if (hooks.RowDone && hooks.RowDone(row - 1, result.Total)) {
      result.Stopped = true;
      break;
    }
  }
  return result;
}

}  // namespace core::excelsms
