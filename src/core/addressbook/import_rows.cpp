/*
 * Runs one import's rows in a single transaction on `connection` and turns each row's outcome into
 * counts and report calls. The commit follows the loop whether the loop ran out or was stopped.
 * Any exception rolls back, then goes on to the caller.
 */
#include "core/addressbook/import_rows.h"

#include <algorithm>

#include "core/db/connection.h"

namespace core::addressbook {

TImportRowsResult ImportRows(core::db::TADOConnection& connection, int firstRow, int lastRow, IImportReport& report,
                             const std::function<TRowOutcome(int sheetRow)>& importRow) {
  TImportRowsResult result;
  // Rows 2..11 give 10. A lastRow below firstRow gives 0: the loop never runs, but an empty
  // transaction is still begun and committed.
  result.Total = std::max(lastRow - firstRow + 1, 0);
  report.Started(result.Total);

  connection.BeginTrans();
  try {
    for (int r = firstRow; r <= lastRow; ++r) {
      switch (importRow(r)) {
        case TRowOutcome::Skipped:
          continue;
        case TRowOutcome::Refused:
          ++result.Refused;
          report.RowRefused(r);
          continue;
        case TRowOutcome::StoreFailed:
          ++result.Refused;
          report.RowRefused(r);
          break;
        case TRowOutcome::Stored:
          ++result.Imported;
          break;
      }
      // The step is the row's place, not the number of steps so far. With firstRow 2, row 5
      // reports 4 even when rows 2..4 were skipped.
      if (report.RowDone(r - firstRow + 1, result.Total)) {
        result.Stopped = true;
        break;
      }
    }
    connection.CommitTrans();
  } catch (...) {
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  return result;
}

}  // namespace core::addressbook
