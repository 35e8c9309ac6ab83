// TfrmUniImport ("地址簿导入"): contacts from a spreadsheet whose columns may
// lie in any order. 第一步 the file, 第二步 a sheet with its preview and
// whether the first row holds the column names, 第三步 target fields matched
// to the sheet's columns (by hand, or 自动匹配 on equal captions), 第四步 the
// group; 执行导入 stores one contact per sheet row, reporting in the shared
// progress dialog, where the operator may stop it (the rows so far stay); a
// failure stores none. The address page makes it, shows it modally and
// frees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/addressbook/sheet_import.h"
#include "core/workbook/workbook.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/list_view.h"
#include "ui/controls/std_ctrls.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/forms.h"
#include "ui/menus.h"

namespace addressbook {

class TfrmUniImport : public ui::TForm {
  SMS_CLASS(TfrmUniImport, ui::TForm)
 public:
  explicit TfrmUniImport(base::TComponent* owner);
  ~TfrmUniImport() override;

  ui::TPanel* pnlHint;
  ui::TGroupBox* grpFile;
  ui::TEdit* edtDataSource;
  ui::TButton* btnSelect;
  ui::TGroupBox* grpSheet;
  ui::TListView* lstSheets;
  ui::TCheckBox* chkFirstLine;
  ui::TListView* lstPreview;
  ui::TGroupBox* grpMap;
  ui::TListView* lstMap;
  ui::TButton* btnLeft;
  ui::TButton* btnRight;
  ui::TListView* lstSource;
  ui::TButton* btnAuto;
  ui::TButton* btnCancel;
  ui::TGroupBox* grpGroup;
  ui::TLabel* lblGroup;
  ui::TComboBox* cbbTargetGroup;
  ui::TButton* btnImport;
  ui::TPopupMenu* pmMap;
  ui::TMenuItem* N1;
  ui::TOpenDialog* dlgOpen;

  void FormCreate(base::TComponent* Sender);
  void btnSelectClick(base::TComponent* Sender);
  void lstSheetsClick(base::TComponent* Sender);
  void chkFirstLineClick(base::TComponent* Sender);
  void lstSourceDblClick(base::TComponent* Sender);
  void N1Click(base::TComponent* Sender);
  void btnAutoClick(base::TComponent* Sender);
  void btnCancelClick(base::TComponent* Sender);
  void btnImportClick(base::TComponent* Sender);
  // Fills the source columns and the preview of the selected sheet and
  // clears the matching.
  void LoadSheetPreview();

  // The target lines with their matches, as lstMap shows them.
  const std::vector<core::addressbook::TTargetField>& Targets() const { return targets_; }

 private:
  void ShowTargets();
  std::vector<core::addressbook::TTargetField> targets_;
  std::vector<int> groupIds_;  // by cbbTargetGroup's item index
  std::unique_ptr<core::workbook::IWorkbook> book_;
  int sheetIndex_ = -1;  // the sheet last previewed
};

}  // namespace addressbook
