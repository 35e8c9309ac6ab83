// The workbook content of an exported query result: a header row of the
// column names, one row per record, column C formatted as text (telephone
// numbers keep their leading zeros and all their digits), every column sized
// to its content.
#pragma once

#include "core/db/query.h"
#include "core/workbook/workbook.h"

namespace core::workbook {

// The column formatted as text: C.
inline constexpr int kExportTextColumn = 3;

// Raises EWorkbookError when a result of that size does not fit one sheet
// (kMaxRows rows with the header, kMaxColumns columns).
void CheckExportSize(int records, int fields);

// Writes the open query's result (from its first record) into the new
// workbook; checks the size first, so nothing is written when it does not fit.
void WriteQueryResult(core::db::TADOQuery& query, INewWorkbook& book);

}  // namespace core::workbook
