/*
 * Each public entry gives the shared Export a way to set up the query: new SQL text, a caller's
 * set-up function, or none. Export asks for the file, confirms an overwrite, reopens the query and
 * writes its result to a new workbook saved to the chosen path.
 */
#include "shared/routines/export_query.h"

#include <filesystem>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/workbook/query_export.h"
#include "core/workbook/xls_files.h"
#include "shared/routines/message_boxes.h"

namespace shared {

namespace {

// With `setUp` the query gets its statement (and bound values) from it;
// without, it keeps its own.
bool Export(ui::TSaveDialog& saveDialog, core::db::TADOQuery& query,
            const std::function<void(core::db::TADOQuery&)>* setUp) {
  saveDialog.Filter = L"Excel files (*.xls)|*.xls";
  if (!saveDialog.Execute()) return false;
  const std::wstring fileName = saveDialog.FileName;
  const std::filesystem::path file(fileName);
  std::error_code ec;
  // With an error code, a path whose existence cannot be checked counts as absent instead of
  // throwing.
  if (std::filesystem::exists(file, ec)) {
    if (ShowConfirm(fileName + L"文件已经存在，您要覆盖这个文件吗？") != 6) return false;
    // The old file stays until the new one is complete (SaveAs replaces it).
  }
  // The query is closed first so setUp can change the statement and Open runs it anew.
  query.Close();
  if (!query.Connection() && core::db::dmData) query.SetConnection(core::db::dmData->conData);
  if (setUp) (*setUp)(query);
  query.Open();
  core::workbook::TXlsWorkbookFiles files;
  auto book = files.Create();
  core::workbook::WriteQueryResult(query, *book);
  book->SaveAs(file);
  return true;
}

}  // namespace

bool ExportQueryToExcel(const std::u16string& sqlText, ui::TSaveDialog& saveDialog, core::db::TADOQuery& query) {
  // The lambda holds sqlText by reference, which works because Export finishes before this
  // function returns.
  const std::function<void(core::db::TADOQuery&)> setUp = [&sqlText](core::db::TADOQuery& q) { q.SetSQL(sqlText); };
  return Export(saveDialog, query, &setUp);
}

bool ExportQueryToExcel(const std::function<void(core::db::TADOQuery&)>& setUp, ui::TSaveDialog& saveDialog,
                        core::db::TADOQuery& query) {
  return Export(saveDialog, query, &setUp);
}

bool ExportPreparedQuery(ui::TSaveDialog& saveDialog, core::db::TADOQuery& query) {
  return Export(saveDialog, query, nullptr);
}

}  // namespace shared
