/*
 * Runs a four-step spreadsheet import. btnSelectClick opens the workbook into book_ and lists its
 * sheets, and LoadSheetPreview fills the preview and the source column list for the sheet at
 * sheetIndex_. The matching handlers change the Match of entries in targets_. btnImportClick then
 * hands the path, sheet name, header flag, group id and targets_ to TImportother::ImportSheet.
 * targets_ holds the mapping, and each change to it is followed by ShowTargets, which rebuilds
 * lstMap from it. FormCreate builds targets_ and the parallel groupIds_ from the database.
 */
#include "addressbook/uni_import.h"

#include <windows.h>

#include <filesystem>

#include "addressbook/import_report.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/group_store.h"
#include "core/addressbook/user_field_store.h"
#include "core/db/data_module.h"
#include "core/workbook/xls_files.h"
#include "shared/importdlg/address_import.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/other_windows_disabled.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;
using core::addressbook::TTargetField;

TfrmUniImport::TfrmUniImport(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmUniImport");
  SetCaption(L"地址簿导入");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 760, 566);
  Font().SetName(L"宋体");
  Font().SetCharset(GB2312_CHARSET);
  Font().SetHeight(-12);
  using ui::NewChild;

  pnlHint = NewChild<ui::TPanel>(this, L"pnlHint", {8, 4, 736, 22}, L" ");
  pnlHint->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlHint->Font().SetColor(ui::clRed);

  grpFile = NewChild<ui::TGroupBox>(this, L"grpFile", {8, 28, 736, 52}, L"第一步：选择数据源文件");
  edtDataSource = NewChild<ui::TEdit>(grpFile, L"edtDataSource", {12, 20, 616, 21}, {}, this);
  edtDataSource->SetReadOnly(true);
  btnSelect = NewChild<ui::TButton>(grpFile, L"btnSelect", {640, 18, 84, 25}, L"选择...", this);

  grpSheet = NewChild<ui::TGroupBox>(this, L"grpSheet", {8, 84, 736, 196}, L"第二步：选择工作表，预览数据");
  lstSheets = NewChild<ui::TListView>(grpSheet, L"lstSheets", {12, 20, 150, 164}, {}, this);
  lstSheets->SetViewStyle(ui::TViewStyle::vsReport);
  lstSheets->SetRowSelect(true);
  lstSheets->SetHideSelection(false);
  lstSheets->AddColumn(L"Sheet页", 126);
  chkFirstLine = NewChild<ui::TCheckBox>(grpSheet, L"chkFirstLine", {172, 18, 200, 18}, L"首行为字段名", this);
  chkFirstLine->SetChecked(true);
  lstPreview = NewChild<ui::TListView>(grpSheet, L"lstPreview", {172, 40, 552, 144}, {}, this);
  lstPreview->SetViewStyle(ui::TViewStyle::vsReport);
  lstPreview->SetGridLines(true);
  lstPreview->SetVisible(false);  // shown with the first preview

  grpMap = NewChild<ui::TGroupBox>(this, L"grpMap", {8, 284, 736, 178}, L"第三步：匹配字段");
  lstMap = NewChild<ui::TListView>(grpMap, L"lstMap", {12, 20, 300, 146}, {}, this);
  lstMap->SetViewStyle(ui::TViewStyle::vsReport);
  lstMap->SetRowSelect(true);
  lstMap->SetHideSelection(false);
  lstMap->AddColumn(L"目标字段", 130);
  lstMap->AddColumn(L"拟匹配源字段", 146);
  btnLeft = NewChild<ui::TButton>(grpMap, L"btnLeft", {322, 50, 40, 25}, L"<", this);
  btnRight = NewChild<ui::TButton>(grpMap, L"btnRight", {322, 86, 40, 25}, L">", this);
  lstSource = NewChild<ui::TListView>(grpMap, L"lstSource", {372, 20, 220, 146}, {}, this);
  lstSource->SetViewStyle(ui::TViewStyle::vsReport);
  lstSource->SetRowSelect(true);
  lstSource->SetHideSelection(false);
  lstSource->AddColumn(L"数据源字段", 196);
  btnAuto = NewChild<ui::TButton>(grpMap, L"btnAuto", {606, 20, 110, 25}, L"自动匹配", this);
  btnCancel = NewChild<ui::TButton>(grpMap, L"btnCancel", {606, 54, 110, 25}, L"全部取消", this);

  grpGroup = NewChild<ui::TGroupBox>(this, L"grpGroup", {8, 466, 736, 60}, L"第四步：选择目标组，执行导入");
  lblGroup = NewChild<ui::TLabel>(grpGroup, L"lblGroup", {12, 28, 60, 14}, L"目标组：", this);
  cbbTargetGroup = NewChild<ui::TComboBox>(grpGroup, L"cbbTargetGroup", {72, 24, 220, 22}, {}, this);
  cbbTargetGroup->SetStyle(ui::TComboBoxStyle::csDropDownList);
  btnImport = NewChild<ui::TButton>(grpGroup, L"btnImport", {606, 22, 110, 27}, L"执行导入", this);

  pmMap = new ui::TPopupMenu(this);
  pmMap->SetName(L"pmMap");
  N1 = new ui::TMenuItem(this);
  N1->SetName(L"N1");
  N1->SetCaption(L"取消匹配");
  pmMap->Items()->Add(N1);
  lstMap->SetPopupMenu(pmMap);
  dlgOpen = new ui::TOpenDialog(this);
  dlgOpen->SetName(L"dlgOpen");

  btnSelect->OnClick = [this](base::TComponent* s) { btnSelectClick(s); };
  // OnSelectItem also fires for the item losing the selection; only the newly selected one
  // triggers a reload.
  lstSheets->OnSelectItem = [this](base::TComponent* s, ui::TListItem*, bool selected) {
    if (selected) lstSheetsClick(s);
  };
  chkFirstLine->OnClick = [this](base::TComponent* s) { chkFirstLineClick(s); };
  lstSource->OnDblClick = [this](base::TComponent* s) { lstSourceDblClick(s); };
  // The arrow buttons repeat the mouse actions: < assigns the selected source as a double-click
  // does, and > clears the match as the popup's 取消匹配 does.
  btnLeft->OnClick = [this](base::TComponent* s) { lstSourceDblClick(s); };
  btnRight->OnClick = [this](base::TComponent* s) { N1Click(s); };
  N1->OnClick = [this](base::TComponent* s) { N1Click(s); };
  btnAuto->OnClick = [this](base::TComponent* s) { btnAutoClick(s); };
  btnCancel->OnClick = [this](base::TComponent* s) { btnCancelClick(s); };
  btnImport->OnClick = [this](base::TComponent* s) { btnImportClick(s); };
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
}

TfrmUniImport::~TfrmUniImport() = default;

void TfrmUniImport::FormCreate(base::TComponent*) {
  core::db::TADOConnection& book = *core::db::dmData->conData;
  // The target lines are built from the stored user-defined fields, read once when the form is
  // created.
  targets_ = core::addressbook::TargetFields(core::addressbook::ReadUserFields(book));
  ShowTargets();
  // The first target is preselected, so a source can be assigned without clicking lstMap first.
  lstMap->SetItemIndex(0);
  for (const core::addressbook::TGroupRow& group : core::addressbook::ReadGroups(book)) {
    cbbTargetGroup->Add(ToWide(group.Name));
    // groupIds_ grows in step with the combo, so item i's id is groupIds_[i]; the combo must not
    // gain items any other way.
    groupIds_.push_back(group.Id);
  }
}

void TfrmUniImport::ShowTargets() {
  // Rebuilding clears the selection, so the previous index is restored when it still exists: with
  // 5 lines and index 2, the third line stays selected.
  const int selected = lstMap->ItemIndex();
  lstMap->ClearItems();
  for (const TTargetField& t : targets_) lstMap->AddItem(ToWide(t.Caption), {ToWide(t.Match)});
  if (selected >= 0 && selected < lstMap->ItemCount()) lstMap->SetItemIndex(selected);
}

void TfrmUniImport::btnSelectClick(base::TComponent*) {
  // The open dialog starts from the current file when there is one.
  if (!edtDataSource->Text().empty()) dlgOpen->FileName = edtDataSource->Text();
  dlgOpen->Filter = L"Microsoft Excel Files (*.xls)|*.xls|(*.*)|*.*";
  dlgOpen->Options = ui::ofHideReadOnly | ui::ofFileMustExist;
  if (!dlgOpen->Execute()) return;
  edtDataSource->SetText(dlgOpen->FileName);
  try {
    core::workbook::TXlsWorkbookFiles files;
    book_ = files.Open(std::filesystem::path(dlgOpen->FileName));
  } catch (const core::workbook::EWorkbookError& e) {
    book_.reset();
    lstSheets->ClearItems();
    // "打开文件失败！", the file and why (a newer .xlsx, a .csv, damage).
    shared::ShowError(base::text::WideFromUtf8(e.what()));
    return;
  }
  lstSheets->ClearItems();
  // Workbook sheets are numbered from 1 and list items from 0: sheet s becomes item s-1, hence
  // sheetIndex_ + 1 when activating.
  for (int s = 1; s <= book_->SheetCount(); ++s) lstSheets->AddItem(ToWide(book_->SheetName(s)));
  // sheetIndex_ is set before the selection, so a selection event finds the index unchanged and
  // does not load the preview a second time.
  sheetIndex_ = 0;
  lstSheets->SetItemIndex(0);
  LoadSheetPreview();
}

void TfrmUniImport::lstSheetsClick(base::TComponent*) {
  const int index = lstSheets->ItemIndex();
  // Clicking the sheet already shown keeps its preview and its matches.
  if (index < 0 || index == sheetIndex_) return;
  sheetIndex_ = index;
  LoadSheetPreview();
}

// The header choice is passed to the core preview, so the sheet is loaded again and the matches
// are dropped.
void TfrmUniImport::chkFirstLineClick(base::TComponent*) { LoadSheetPreview(); }

void TfrmUniImport::LoadSheetPreview() {
  if (!book_ || sheetIndex_ < 0) return;
  // This re-enables 执行导入, which a successful import disables.
  btnImport->SetEnabled(true);
  pnlHint->SetCaption(L"数据准备中...");
  // The hourglass cursor stays until this function returns.
  ui::TCursorScope hourglass;
  book_->ActivateSheet(sheetIndex_ + 1);
  const core::addressbook::TSheetPreview preview = core::addressbook::LoadSheetPreview(*book_, chkFirstLine->Checked());
  lstPreview->ClearItems();
  lstPreview->ClearColumns();
  lstPreview->SetVisible(true);
  lstSource->ClearItems();
  for (const std::u16string& name : preview.Sources) {
    lstPreview->AddColumn(ToWide(name), 100);
    lstSource->AddItem(ToWide(name));
  }
  for (const std::vector<std::u16string>& row : preview.Rows) {
    std::vector<std::wstring> further;
    // The first cell becomes the row's caption and the rest become sub-items: cells a, b, c show
    // as a, then b and c in the next columns, and an empty row gets an empty caption.
    for (std::size_t c = 1; c < row.size(); ++c) further.push_back(ToWide(row[c]));
    lstPreview->AddItem(row.empty() ? L"" : ToWide(row[0]), std::move(further));
  }
  // Matches name the columns of the sheet previewed before, so every reload clears them.
  for (TTargetField& t : targets_) t.Match.clear();
  ShowTargets();
  pnlHint->SetCaption(L" ");
}

void TfrmUniImport::lstSourceDblClick(base::TComponent*) {
  const int source = lstSource->ItemIndex();
  const int target = lstMap->ItemIndex();
  if (source < 0 || target < 0) return;
  // A match holds the column's caption, not its position.
  targets_[static_cast<std::size_t>(target)].Match = FromWide(lstSource->Item(source)->Caption);
  ShowTargets();
}

void TfrmUniImport::N1Click(base::TComponent*) {
  const int target = lstMap->ItemIndex();
  if (target < 0) return;
  targets_[static_cast<std::size_t>(target)].Match.clear();
  ShowTargets();
}

void TfrmUniImport::btnCancelClick(base::TComponent*) {
  for (TTargetField& t : targets_) t.Match.clear();
  ShowTargets();
}

void TfrmUniImport::btnAutoClick(base::TComponent*) {
  std::vector<std::u16string> sources;
  for (int i = 0; i < lstSource->ItemCount(); ++i) sources.push_back(FromWide(lstSource->Item(i)->Caption));
  core::addressbook::AutoMatch(targets_, sources);
  ShowTargets();
}

void TfrmUniImport::btnImportClick(base::TComponent*) {
  // A path made only of blanks counts as no file.
  if (base::text::TrimBlanks(FromWide(edtDataSource->Text())).empty()) {
    shared::ShowError(L"未选择Excel文件！");
    return;
  }
  const int group = cbbTargetGroup->ItemIndex();
  if (group < 0) {
    shared::ShowError(L"未选择导入目标组！");
    return;
  }
  // Without a single matched target every row would hold only its group.
  if (!core::addressbook::AnyMatched(targets_)) {
    shared::ShowError(L"未完成字段匹配！");
    return;
  }
  // With no sheet selected the import returns without a message, after the three checks above.
  const int sheet = lstSheets->ItemIndex();
  if (sheet < 0) return;
  pnlHint->SetCaption(L"正在导入，请稍候... ...");
  pnlHint->Repaint();
  // The rows are reported in the shared progress dialog, whose 终止导入 is
  // the way to stop; this dialog takes no input meanwhile.
  shared::TfrmAddressImport& progress = *shared::AddressImportDialog(Owner() ? Owner() : this);
  TDialogImportReport report(progress);
  core::addressbook::TSheetImportResult result;
  {
    // The scope closes before any message box below, so the other windows are enabled again when
    // the result is shown.
    ui::TOtherWindowsDisabled busy(progress.Handle());
    core::workbook::TXlsWorkbookFiles files;
    // The sheet is passed by name and opened from the path through files, not through book_.
    result = core::addressbook::TImportother::ImportSheet(
        *core::db::dmData->conData, files, std::filesystem::path(edtDataSource->Text()),
        FromWide(lstSheets->Item(sheet)->Caption), chkFirstLine->Checked(), groupIds_[static_cast<std::size_t>(group)],
        targets_, report);
  }
  // When the import failed before its first row the progress dialog was never begun, and only the
  // message box below reports the error.
  if (report.WasStarted()) {
    if (!result.Ok) progress.AddLine(L"导入失败：" + ToWide(result.Error));
    // The last argument marks the run as cut short, whether the operator stopped it or it failed.
    progress.EndImport(report.Total(), result.Imported, result.Stopped || !result.Ok);
  }
  if (result.Ok) {
    // Stopped or not, the stored rows stay: importing again would double them.
    if (!result.Stopped) shared::ShowInfo(L"数据已经成功导入！");
    btnImport->SetEnabled(false);
  } else {
    shared::ShowError(L"导入失败，错误信息为：" + ToWide(result.Error));
  }
  // The hint reads 导入完毕！ after success, a stop and a failure alike.
  pnlHint->SetCaption(L"导入完毕！");
}

}  // namespace addressbook
