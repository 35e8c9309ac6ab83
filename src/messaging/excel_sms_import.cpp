// "导入记录" of the spreadsheet-message page: a filled-in sheet read through
// the workbook layer into waiting rows, in one transaction, with its
// progress and refused rows in the import dialog.
#include <exception>

#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/excelsms/sheet_import.h"
#include "core/excelsms/sheet_rules.h"
#include "core/excelsms/waiting_store.h"
#include "core/params/params.h"
#include "core/workbook/xls_files.h"
#include "messaging/excel_sms.h"
#include "shared/importdlg/address_import.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"
#include "ui/other_windows_disabled.h"

namespace messaging {

namespace ce = core::excelsms;
using base::text::FromUtf8;
using base::text::ToWide;

void TfrmExcelSMS::btnDeleteClick(base::TComponent*) {
  if (Busy()) return;
  if (!shared::DatabaseOrWarn()) return;
  dlgSelectFile->Filter = L"Excel files (*.xls)|*.xls";
  if (!dlgSelectFile->Execute()) return;
  FImporting = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FImporting};
  try {
    ImportFile(dlgSelectFile->FileName);
  } catch (const std::exception& e) {
    shared::ShowError(ToWide(FromUtf8(e.what())));
  }
}

void TfrmExcelSMS::ImportFile(const std::wstring& fileName) {
  core::db::TADOConnection* const database = shared::Database();
  if (!database) return;
  if (!WorkbookFiles) {
    if (!FXlsFiles) FXlsFiles = std::make_unique<core::workbook::TXlsWorkbookFiles>();
    WorkbookFiles = FXlsFiles.get();
  }
  std::unique_ptr<core::workbook::IWorkbook> book;
  {
    ui::TCursorScope hourglass;
    try {
      // The whole file is read here: a file that does not open or is damaged
      // ends the import before anything is written.
      book = WorkbookFiles->Open(std::filesystem::path(fileName));
      if (book->SheetCount() >= 1) book->ActivateSheet(1);
    } catch (const core::workbook::EWorkbookError& e) {
      shared::ShowError(ToWide(FromUtf8(e.what())));
      return;
    }
  }
  const int total = ce::SheetDataRows(*book);
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(this);
  dialog->BeginImport(total);

  ce::TSheetImportResult result;
  {
    // Only the dialog takes input while the rows go in: nothing else can
    // write on the connection inside the import's transaction.
    const ui::TOtherWindowsDisabled others(dialog->Handle());
    const ui::TCursorScope hourglass;
    if (!qryExcelSMS->Active()) OpenList();
    qryExcelSMS->DisableControls();
    struct Resume {
      core::db::TADOQuery& query;
      ~Resume() { query.EnableControls(); }
    } resume{*qryExcelSMS};
    try {
      ce::TWaitingMessageWriter writer(*database, core::gParam.LoginID);
      writer.Begin();
      dialog->AddTimedLine(ToWide(ce::kImportStartText));
      ce::TSheetImportHooks hooks;
      hooks.Line = [dialog](const std::u16string& line) { dialog->AddLine(ToWide(line)); };
      hooks.RowDone = [dialog](int doneRows, int totalRows) { return dialog->RowDone(doneRows, totalRows); };
      result = ce::ImportSheetMessages(*book, core::gParam, writer, hooks);
      // Also after a stop: the rows imported so far stay.
      writer.Commit();
    } catch (const std::exception& e) {
      // Nothing of this import was kept (the writer rolled it back).
      dialog->AddTimedLine(ToWide(FromUtf8(e.what())));
      dialog->btnClose->SetEnabled(true);
      OpenList();
      throw;
    }
  }
  dialog->EndImport(total, result.Imported, result.Stopped);
  OpenList();
}

}  // namespace messaging
