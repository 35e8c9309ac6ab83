#include "core/addressbook/default_import.h"

#include <algorithm>
#include <exception>

#include "core/addressbook/import_store.h"
#include "core/db/connection.h"

namespace core::addressbook {

TDefaultImportResult ImportDefaultSheet(core::db::TADOConnection& connection, const core::workbook::IWorkbook& sheet,
                                        const TGroupResolver& groups,
                                        const std::function<bool(std::u16string_view)>& validNumber,
                                        IImportReport& report) {
  TDefaultImportResult result;
  const int lastRow = std::max(sheet.LastRow(), 1);
  result.Total = lastRow - 1;
  TGroupResolver resolver = groups;
  resolver.GroupTextsInSheet = SheetHoldsGroupTexts(sheet);
  report.Started(result.Total);

  TContactImportStore store(connection);
  connection.BeginTrans();
  try {
    for (int r = 2; r <= lastRow; ++r) {
      try {
        const TDefaultRow row = ReadDefaultRow(sheet, r, resolver, validNumber);
        if (row.Verdict == TRowVerdict::Skip) continue;
        if (row.Verdict == TRowVerdict::Refuse) {
          ++result.Refused;
          report.RowRefused(r);
          continue;
        }
        store.Insert(row.Contact);
        ++result.Imported;
      } catch (const std::exception&) {
        // The row's own fault: a value the table refuses, a group not made.
        ++result.Refused;
        report.RowRefused(r);
      }
      if (report.RowDone(r - 1, result.Total)) {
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
