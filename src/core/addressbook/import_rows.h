// The row loop every spreadsheet import of contacts runs: one transaction
// begun before the first row and committed once after the last, also when
// the operator stops the import at a checkpoint (the rows stored so far
// stay). A row that raises out of the loop takes back every row of the
// import and the error goes on to the caller.
#pragma once

#include <functional>

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

// Where the import reports (the progress dialog).
class IImportReport {
 public:
  virtual ~IImportReport() = default;
  // Before the first row: `total` rows follow.
  virtual void Started(int total) = 0;
  virtual void RowRefused(int sheetRow) = 0;
  // After a row that counts as a step: `done` rows of `total` are behind
  // (the row's place counted from the first row). True stops the import
  // there.
  virtual bool RowDone(int done, int total) = 0;
};

// What became of one sheet row.
enum class TRowOutcome {
  Skipped,      // left out silently, no step
  Refused,      // judged unfit before storing: a refusal line, no step
  Stored,       // stored: a step
  StoreFailed,  // storing failed for the row's own fault: a refusal line and a step
};

struct TImportRowsResult {
  int Total = 0;     // rows from the first to the last (0 when there are none)
  int Imported = 0;  // rows stored
  int Refused = 0;   // rows that got a refusal line
  bool Stopped = false;
};

// Runs `importRow` for the sheet rows firstRow .. lastRow.
TImportRowsResult ImportRows(core::db::TADOConnection& connection, int firstRow, int lastRow, IImportReport& report,
                             const std::function<TRowOutcome(int sheetRow)>& importRow);

}  // namespace core::addressbook
