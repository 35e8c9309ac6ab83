/*
 * Imports one sheet in the default layout. The caller's group resolver is copied and told whether
 * column 2 holds group texts. Each row from 2 on is then passed through ReadDefaultRow and stored
 * through one TContactImportStore. ImportRows drives the row loop and its transaction.
 */
#include "core/addressbook/default_import.h"

#include <algorithm>
#include <exception>

#include "core/addressbook/import_store.h"

namespace core::addressbook {

TDefaultImportResult ImportDefaultSheet(core::db::TADOConnection& connection, const core::workbook::IWorkbook& sheet,
                                        const TGroupResolver& groups,
                                        const std::function<bool(std::u16string_view)>& validNumber,
                                        IImportReport& report) {
  // Clamping to 1 makes an empty sheet the range 2..1, so no rows are read.
  const int lastRow = std::max(sheet.LastRow(), 1);
  // A copy, so the sheet's own group-text setting never alters the caller's resolver.
  TGroupResolver resolver = groups;
  resolver.GroupTextsInSheet = SheetHoldsGroupTexts(sheet);
  TContactImportStore store(connection);
  return ImportRows(connection, 2, lastRow, report, [&](int r) {
    // Only std::exception is turned into a failed row. Failures of GroupIdOf inside ReadDefaultRow
    // land here too.
    try {
      const TDefaultRow row = ReadDefaultRow(sheet, r, resolver, validNumber);
      if (row.Verdict == TRowVerdict::Skip) return TRowOutcome::Skipped;
      if (row.Verdict == TRowVerdict::Refuse) return TRowOutcome::Refused;
      store.Insert(row.Contact);
      return TRowOutcome::Stored;
    } catch (const std::exception&) {
      // The row's own fault: a value the table refuses, a group not made.
      return TRowOutcome::StoreFailed;
    }
  });
}

}  // namespace core::addressbook
