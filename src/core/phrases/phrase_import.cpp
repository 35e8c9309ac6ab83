/*
 * Reads a phrase sheet row by row and inserts each row through one prepared statement inside a
 * single transaction. Each row's type id comes from the hooks, and any exception in a row is
 * counted and reported while the loop goes on. RowDone may end the loop early; the rows already
 * inserted are still committed.
 */
#include "core/phrases/phrase_import.h"

#include <algorithm>
#include <exception>

#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/store_query.h"
#include "core/phrases/phrase_store.h"
#include "core/workbook/workbook.h"

namespace core::phrases {

// Row 1 is the heading, so a last row of 5 gives 4 rows, and a last row of 0 or 1 gives 0 rather
// than a negative count.
int PhraseRowsBelowHeading(int lastRow) { return std::max(0, lastRow - 1); }

namespace {

// Raised for a row that does not fit the tables.
struct TRowRefused : std::exception {};

}  // namespace

TPhraseImportResult ImportPhrases(core::db::TADOConnection& connection, const core::workbook::IWorkbook& book,
                                  const TPhraseImportHooks& hooks) {
  TPhraseImportResult result;
  const int last = book.LastRow();
  result.Total = PhraseRowsBelowHeading(last);
  auto insert = core::db::StoreQuery(connection, u"insert into phrase (phrasetypeID,phrasetext) values (:id, :text)");
  connection.BeginTrans();
  try {
    for (int row = 2; row <= last; ++row) {
      const std::u16string text = book.CellText(row, 1);
      if (text.empty()) continue;
      try {
        // The length check comes before any hook is called, so an overlong phrase never reaches
        // TypeIdOf with its type name.
        if (text.size() > static_cast<std::size_t>(kMaxPhraseLength)) throw TRowRefused{};
        const std::u16string typeName = book.CellText(row, 2);
        std::optional<int> typeId;
        if (!typeName.empty()) {
          typeId = hooks.TypeIdOf(typeName);
        } else {
          typeId = hooks.SelectedTypeId();
        }
        if (!typeId) throw TRowRefused{};
        insert->ParamByName(u"id").SetAsInteger(*typeId);
        insert->ParamByName(u"text").SetAsString(text);
        insert->ExecSQL();
        ++result.Stored;
      } catch (const std::exception&) {
        ++result.Refused;
        hooks.Refused(row);
      }
      // Empty rows skip this call, so done can jump: when row 3 is empty, rows 2 and 4 report 1
      // and 3.
      if (hooks.RowDone(row - 1, result.Total)) {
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

}  // namespace core::phrases
