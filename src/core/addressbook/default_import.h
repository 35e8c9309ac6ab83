// The default-layout import of one sheet: rows 2 .. last used row, each
// judged by ReadDefaultRow and stored through TContactImportStore, all in one
// transaction committed once at the end, also when the operator stops the
// import (the rows stored so far stay). A row whose number is invalid, or
// whose storing fails (a value too long for its column, a group that cannot
// be made), costs only that row: the report hears its sheet row. Rows
// without a number are left out silently.
#pragma once

#include <functional>
#include <string_view>

#include "core/addressbook/default_layout.h"

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

// Where the import reports (the progress dialog).
class IImportReport {
 public:
  virtual ~IImportReport() = default;
  // Before the first row: `total` rows follow (the last used row - 1).
  virtual void Started(int total) = 0;
  virtual void RowRefused(int sheetRow) = 0;
  // After a row that was stored or failed: `done` = sheet row - 1. True
  // stops the import there.
  virtual bool RowDone(int done, int total) = 0;
};

struct TDefaultImportResult {
  int Total = 0;     // last used row - 1 (0 for a sheet of headers only or an empty one)
  int Imported = 0;  // rows stored
  int Refused = 0;   // rows that got a refusal line
  bool Stopped = false;
};

// Reads the active sheet. A failure outside the rows (the report raising,
// the commit failing) rolls the transaction back and raises.
TDefaultImportResult ImportDefaultSheet(core::db::TADOConnection& connection, const core::workbook::IWorkbook& sheet,
                                        const TGroupResolver& groups,
                                        const std::function<bool(std::u16string_view)>& validNumber,
                                        IImportReport& report);

}  // namespace core::addressbook
