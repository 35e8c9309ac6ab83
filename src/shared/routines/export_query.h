// The export of a query result to a workbook file chosen in a save dialog:
// header row of the column names, one row per record, column C as text,
// columns sized to their content.
#pragma once

#include <functional>
#include <string>

#include "core/db/query.h"
#include "ui/dialogs/file_dialogs.h"

namespace shared {

// False only when the dialog is cancelled or the user does not allow an
// existing file to be overwritten (the file is then untouched). Database and
// file failures, and a result too large for one sheet, raise to the caller;
// the chosen file is then left as it was (it is replaced only by a whole new
// file).
bool ExportQueryToExcel(const std::u16string& sqlText, ui::TSaveDialog& saveDialog, core::db::TADOQuery& query);
// The same for a query whose statement and bound values are already set
// (closed; it gets the shared connection when it has none).
bool ExportPreparedQuery(ui::TSaveDialog& saveDialog, core::db::TADOQuery& query);
// The same with the statement set up by `setUp` (its SQL text and bound
// values) on the query, which is then opened.
bool ExportQueryToExcel(const std::function<void(core::db::TADOQuery&)>& setUp, ui::TSaveDialog& saveDialog,
                        core::db::TADOQuery& query);

}  // namespace shared
