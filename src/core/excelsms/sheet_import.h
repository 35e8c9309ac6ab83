// Reading a filled-in message sheet into waiting messages: the first sheet of
// the workbook, row 1 holding the titles, column 1 the number and column 2
// the text, rows 2 through the row of the last used cell. Each row is judged
// by the sheet rules; accepted rows go to a sink (the store), refused ones
// leave their line, and after every row that was stored or failed the caller
// hears how far the import is and may stop it there.
#pragma once

#include <functional>
#include <string>

#include "core/params/params.h"
#include "core/workbook/workbook.h"

namespace core::excelsms {

class TWaitingRowSink {
 public:
  virtual ~TWaitingRowSink() = default;
  // Stores one waiting message; throws when it cannot (the row then fails
  // with its line and the import goes on).
  virtual void Append(const std::u16string& number, const std::u16string& text) = 0;
};

struct TSheetImportHooks {
  // A line for the import dialog.
  std::function<void(const std::u16string& line)> Line;
  // After each row stored or failed: `done` sheet rows of `total` are
  // handled (done = sheet row - 1). True stops the import after this row.
  std::function<bool(int done, int total)> RowDone;
};

struct TSheetImportResult {
  int Total = 0;     // data rows of the sheet: the last used row - 1
  int Imported = 0;  // rows handed to the sink
  int Refused = 0;   // rows that left a line (too long, invalid, failed)
  bool Stopped = false;
};

// The data rows of the active sheet: the last used row less the title row;
// 0 for an empty sheet or one holding titles only.
int SheetDataRows(const core::workbook::IWorkbook& book);

// Activates the first sheet and imports it.
TSheetImportResult ImportSheetMessages(core::workbook::IWorkbook& book, const TgParams& params,
                                       TWaitingRowSink& sink, const TSheetImportHooks& hooks);

}  // namespace core::excelsms
