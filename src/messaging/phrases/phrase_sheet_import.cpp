// The import of a phrase sheet (column A the phrase, column B its type's
// name, row 1 the heading) with the shared progress dialog.
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/phrases/phrase_import.h"
#include "messaging/phrases/phrase_manage.h"
#include "shared/importdlg/address_import.h"
#include "shared/importdlg/import_progress.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"

namespace messaging {

using base::text::ToWide;

void TfrmPhraseManage::btnImportClick(base::TComponent*) {
  dlgSelectFile->Filter = L"Excel files (*.xls)|*.xls";
  if (!dlgSelectFile->Execute()) return;
  const std::wstring fileName = dlgSelectFile->FileName;
  ui::TCursorScope hourglass;
  // The whole file is read and checked before anything is written: a file
  // that does not open or is damaged leaves the tables as they were.
  std::unique_ptr<core::workbook::IWorkbook> book;
  try {
    book = Files->Open(std::filesystem::path(fileName));
  } catch (const std::exception& e) {
    shared::ShowError(base::text::WideFromUtf8(e.what()));
    return;
  }
  importDialog_ = shared::AddressImportDialog(ui::Application);
  shared::TfrmAddressImport& dialog = *importDialog_;
  const int total = core::phrases::PhraseRowsBelowHeading(book->LastRow());
  dialog.BeginImport(total);
  dialog.AddTimedLine(L"导入开始");

  core::phrases::TPhraseImportHooks hooks;
  hooks.TypeIdOf = [this](const std::u16string& name) { return FindOrAddPhraseType(ToWide(name)); };
  hooks.SelectedTypeId = [this] { return SelectedTypeId(); };
  hooks.Refused = [&dialog](int row) { dialog.AddLine(ToWide(shared::RowRefusedText(row))); };
  hooks.RowDone = [&dialog](int done, int all) { return dialog.RowDone(done, all); };
  qryPhrase->DisableControls();
  try {
    const core::phrases::TPhraseImportResult result =
        core::phrases::ImportPhrases(*core::db::dmData->conData, *book, hooks);
    dialog.EndImport(total, result.Stored, result.Stopped);
  } catch (const std::exception& e) {
    // Nothing of this import was kept.
    dialog.AddTimedLine(L"导入失败：" + base::text::WideFromUtf8(e.what()));
    dialog.btnClose->SetEnabled(true);
    shared::ShowError(L"导入失败：" + base::text::WideFromUtf8(e.what()));
  }
  qryPhrase->EnableControls();
  LoadPhraseTypeTree();
}

}  // namespace messaging
