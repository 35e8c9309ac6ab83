/*
 * Checks the result's size first, then writes the field names in row 1 and each record from row 2.
 * Column C is formatted as text before any cell is written, and columns are sized after the last.
 * Null values leave the cell empty. Column C, non-numeric and boolean fields, and other value
 * kinds go in as text; integers and doubles go in as numbers.
 */
#include "core/workbook/query_export.h"

#include <cmath>
#include <string>

#include "core/db/value_convert.h"

namespace core::workbook {

void CheckExportSize(int records, int fields) {
  // Row 1 holds the names, so 65535 records is the most that fits.
  if (records > kMaxRows - 1)
    throw EWorkbookError("查询结果共有 " + std::to_string(records) + " 条记录，超过 Excel 文件一页最多 " +
                         std::to_string(kMaxRows - 1) + " 条记录的限制，没有导出。");
  if (fields > kMaxColumns)
    throw EWorkbookError("查询结果共有 " + std::to_string(fields) + " 列，超过 Excel 文件一页最多 " +
                         std::to_string(kMaxColumns) + " 列的限制，没有导出。");
}

void WriteQueryResult(core::db::TADOQuery& query, INewWorkbook& book) {
  const int fields = query.FieldCount();
  CheckExportSize(query.RecordCount(), fields);
  book.SetTextColumn(kExportTextColumn);
  for (int c = 0; c < fields; ++c) book.SetText(1, c + 1, query.Fields(c).FieldName());
  int row = 1;
  for (query.First(); !query.Eof(); query.Next()) {
    ++row;
    for (int c = 0; c < fields; ++c) {
      const core::db::TField& field = query.Fields(c);
      const core::db::TFieldValue& value = field.Value();
      if (std::holds_alternative<std::monostate>(value)) continue;
      const int column = c + 1;
      const bool numeric = core::db::IsNumericType(field.DataType()) && field.DataType() != core::db::TFieldType::ftBoolean;
      if (column == kExportTextColumn || !numeric) {
        book.SetText(row, column, field.AsString());
      } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // Beyond 2^53 a number cell would lose digits: such values go as text.
        if (*i > (std::int64_t{1} << 53) || *i < -(std::int64_t{1} << 53)) book.SetText(row, column, field.AsString());
        else book.SetNumber(row, column, static_cast<double>(*i));
      } else if (const auto* d = std::get_if<double>(&value)) {
        book.SetNumber(row, column, *d);
      } else {
        book.SetText(row, column, field.AsString());
      }
    }
  }
  // Runs once after every cell is written, so the widths account for every value.
  book.AutoFitColumns();
}

}  // namespace core::workbook
