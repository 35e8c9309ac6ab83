// The address page's spreadsheet roads: the default-layout exports (empty
// template, the selected group, the whole book), the default-layout import
// reported in the shared progress dialog, the any-layout import dialog, and
// the group found or made by name for imported rows.
#include <windows.h>

#include <memory>

#include "addressbook/address_manage.h"
#include "addressbook/import_report.h"
#include "addressbook/uni_import.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/default_import.h"
#include "core/carrier/carrier.h"
#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/workbook/xls_files.h"
#include "shared/importdlg/address_import.h"
#include "shared/routines/export_query.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

namespace {

// A group name longer than this is refused, as the group table would.
constexpr std::size_t kGroupNameLimit = 20;

// Narrows the page's wide captions into the core caption array. Core's field count, not the
// array's extent, sets how many are copied.
core::addressbook::TUserCaptions Captions(const std::wstring (&captions)[5]) {
  core::addressbook::TUserCaptions out;
  for (int i = 0; i < core::addressbook::kUserFieldCount; ++i) out[i] = FromWide(captions[i]);
  return out;
}

}  // namespace

// Makes the page-owned file dialogs and hooks the import and export controls. BuildMenus calls
// this last, once the items set here exist.
void TfrmAddressManage::BuildExchange() {
  dlgOpenFile = new ui::TOpenDialog(this);
  dlgOpenFile->SetName(L"dlgOpenFile");
  dlgSaveFile = new ui::TSaveDialog(this);
  dlgSaveFile->SetName(L"dlgSaveFile");
  btnEmport->OnClick = [this](base::TComponent* s) { btnEmportClick(s); };
  btnExport->OnClick = [this](base::TComponent* s) { btnExportClick(s); };
  mniDefaultImport->OnClick = [this](base::TComponent* s) { mniDefaultImportClick(s); };
  mniUniImport->OnClick = [this](base::TComponent* s) { mniUniImportClick(s); };
  miExportNull->OnClick = [this](base::TComponent* s) { miExportNullClick(s); };
  miExportTheGroup->OnClick = [this](base::TComponent* s) { miExportTheGroupClick(s); };
  miExportAll->OnClick = [this](base::TComponent* s) { miExportAllClick(s); };
}

// Pops the import menu at the mouse position; btnExportClick does the same with pmExport.
void TfrmAddressManage::btnEmportClick(base::TComponent*) {
  POINT p{};
  ::GetCursorPos(&p);
  pmImport->Popup(p.x, p.y);
}

void TfrmAddressManage::btnExportClick(base::TComponent*) {
  POINT p{};
  ::GetCursorPos(&p);
  pmExport->Popup(p.x, p.y);
}

// Exports qryTool after a Prepare*Export call has set it up. Any std::exception becomes an error
// box and false, so callers show success only on true.
bool TfrmAddressManage::ExportSql(core::db::TADOQuery& query) {
  try {
    return shared::ExportPreparedQuery(*dlgSaveFile, query);
  } catch (const std::exception& e) {
    shared::ShowError(L"导出失败：" + base::text::WideFromUtf8(e.what()));
    return false;
  }
}

void TfrmAddressManage::miExportNullClick(base::TComponent*) {
  core::addressbook::PrepareTemplateExport(*qryTool, Captions(UserDefCaption));
  if (ExportSql(*qryTool)) shared::ShowInfo(L"已经成功导出！");
}

// The root or no selection gives -1 and a warning. The node's text goes along with the id.
void TfrmAddressManage::miExportTheGroupClick(base::TComponent*) {
  const int id = SelectedGroupId();
  if (id < 0) {
    shared::ShowWarning(L"您没有选中通讯录组！");
    return;
  }
  core::addressbook::PrepareGroupExport(*qryTool, Captions(UserDefCaption), id,
                                        FromWide(treAddressGroup->Selected()->Text()));
  if (ExportSql(*qryTool)) shared::ShowInfo(L"已经成功导出！");
}

// BuildMenus hides this item.
void TfrmAddressManage::miExportAllClick(base::TComponent*) {
  core::addressbook::PrepareAllExport(*qryTool, Captions(UserDefCaption));
  if (ExportSql(*qryTool)) shared::ShowInfo(L"已经成功导出！");
}

// Returns the id of the first group whose text matches exactly, and otherwise adds a group. "VIP "
// does not find "VIP": it is 4 units and not blank, so it becomes a new group.
int TfrmAddressManage::FindOrCreateGroup(const std::wstring& name) {
  // The tree in index order: the first group node of that exact name.
  if (RootNode)
    for (int i = 0; i < RootNode->Count(); ++i) {
      const ui::TTreeNode* node = RootNode->Item(i);
      if (node->Data && node->Text() == name) return reinterpret_cast<const TCustGroupInfo*>(node->Data)->id;
    }
  // Throwing here makes the import report a bad name, where AddGroup alone would just return -1.
  if (base::text::TrimBlanks(FromWide(name)).empty() || name.size() > kGroupNameLimit)
    throw core::db::EDatabaseError(base::text::Utf8FromWide(L"组名“" + name + L"”为空或超过20个字符"));
  // AddGroup also adds the node, so later rows naming this group are found by the loop.
  return AddGroup(name);
}

// Picks an .xls file, opens it, then imports its default sheet while the shared dialog reports
// progress. The tree is rebuilt either way.
void TfrmAddressManage::mniDefaultImportClick(base::TComponent*) {
  dlgOpenFile->Filter = L"Excel files (*.xls)|*.xls";
  dlgOpenFile->Options = ui::ofHideReadOnly | ui::ofFileMustExist;
  if (!dlgOpenFile->Execute()) return;
  const std::wstring fileName = dlgOpenFile->FileName;
  ui::TCursorScope hourglass;

  // A file that does not open writes nothing: the import has not begun.
  core::workbook::TXlsWorkbookFiles files;
  std::unique_ptr<core::workbook::IWorkbook> book;
  try {
    book = files.Open(std::filesystem::path(fileName));
  } catch (const core::workbook::EWorkbookError& e) {
    // "打开文件失败！", the file and why (a newer .xlsx, a .csv, damage).
    shared::ShowError(base::text::WideFromUtf8(e.what()));
    return;
  }

  shared::TfrmAddressImport& dialog = *shared::AddressImportDialog(this);
  TDialogImportReport report(dialog);
  core::addressbook::TGroupResolver groups;
  // -1 when the root is selected; group names go through FindOrCreateGroup, which can throw.
  groups.SelectedGroupId = SelectedGroupId();
  groups.GroupIdOf = [this](const std::u16string& name) { return FindOrCreateGroup(ToWide(name)); };
  const auto validNumber = [](std::u16string_view number) { return core::IsValidPhoneNumber(number); };

  // Both the failure and the normal end re-enable the controls before EndImport.
  qryAddress->DisableControls();
  core::addressbook::TDefaultImportResult result;
  try {
    result = core::addressbook::ImportDefaultSheet(*core::db::dmData->conData, *book, groups, validNumber, report);
  } catch (const std::exception& e) {
    qryAddress->EnableControls();
    dialog.AddLine(L"导入失败：" + base::text::WideFromUtf8(e.what()));
    dialog.EndImport(0, 0, true);
    // Groups made before the failure are already nodes, so the tree is rebuilt here too.
    LoadGroupTree();
    shared::ShowError(L"导入失败，没有导入任何数据：" + base::text::WideFromUtf8(e.what()));
    return;
  }
  qryAddress->EnableControls();
  dialog.EndImport(result.Total, result.Imported, result.Stopped);
  // The rebuild reselects the last group and rereads the grid.
  LoadGroupTree();
}

void TfrmAddressManage::mniUniImportClick(base::TComponent*) {
  std::unique_ptr<TfrmUniImport> dialog(ui::CreateForm<TfrmUniImport>(this));
  RunModal(*dialog);
  // The dialog is freed before the tree is rebuilt.
  dialog.reset();
  LoadGroupTree();
}

}  // namespace addressbook
