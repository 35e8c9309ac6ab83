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
#include "core/addressbook/import_rows.h"

namespace core::addressbook {

// Rows 2 .. last used row: Total is the last used row - 1 (0 for a sheet of
// headers only or an empty one) and a row reports done = sheet row - 1.
using TDefaultImportResult = TImportRowsResult;

// Reads the active sheet. A failure outside the rows (the report raising,
// the commit failing) rolls the transaction back and raises.
TDefaultImportResult ImportDefaultSheet(core::db::TADOConnection& connection, const core::workbook::IWorkbook& sheet,
                                        const TGroupResolver& groups,
                                        const std::function<bool(std::u16string_view)>& validNumber,
                                        IImportReport& report);

}  // namespace core::addressbook
