/*
 * Forwards an import's start, refused rows and progress to the shared progress dialog, and
 * remembers whether it was begun and with what total.
 */
#include "addressbook/import_report.h"

#include "base/text/wide.h"
#include "shared/importdlg/import_progress.h"

namespace addressbook {

void TDialogImportReport::Started(int total) {
  started_ = true;
  total_ = total;
  dialog_.BeginImport(total);
  dialog_.AddTimedLine(L"开始导入!");
}

void TDialogImportReport::RowRefused(int sheetRow) {
  dialog_.AddLine(base::text::ToWide(shared::RowRefusedText(sheetRow)));
}

bool TDialogImportReport::RowDone(int done, int total) { return dialog_.RowDone(done, total); }

}  // namespace addressbook
