// The import of a phrase sheet: column A holds the phrase, column B the name
// of its type; row 1 is the heading. Rows run in one transaction on the
// connection, committed once, also after a stop (the rows stored so far
// stay). A row whose first cell is empty is skipped. A row that cannot be
// stored (no type, a phrase longer than its column, a failing statement) is reported and the import goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace core::db {
class TADOConnection;
}
namespace core::workbook {
class IWorkbook;
}

namespace core::phrases {

// The import's calls back to the page that runs it.
struct TPhraseImportHooks {
  // The id of the type of that name, created when there is none.
  std::function<int(const std::u16string& name)> TypeIdOf;
  // The type for a row with an empty type cell; none when no type is selected.
  std::function<std::optional<int>()> SelectedTypeId;
  // A row was refused (its sheet row number).
  std::function<void(int row)> Refused;
  // After every row that was not skipped: rows done (the sheet row - 1) of
  // the total. True stops the import there.
  std::function<bool(int done, int total)> RowDone;
};

struct TPhraseImportResult {
  int Total = 0;     // sheet rows below the heading
  int Stored = 0;    // phrases written
  int Refused = 0;   // rows reported
  bool Stopped = false;
};

// Rows below the heading of a sheet whose last used row is lastRow.
int PhraseRowsBelowHeading(int lastRow);

// Reads the workbook's active sheet. A failure outside a row (the database
// refusing the transaction) rolls back and raises.
TPhraseImportResult ImportPhrases(core::db::TADOConnection& connection, const core::workbook::IWorkbook& book,
                                  const TPhraseImportHooks& hooks);

}  // namespace core::phrases
