// TfrmPhraseManage ("短语"): canned message texts (phrases) sorted by type.
// A tree of phrase types on the left (添加类型, 删除类型); the phrases of the
// selected type in a multi-select grid on the right (新建短语, 修改短语,
// 删除短语, 导出短语, 导入短语). The main window hosts one instance as its
// page (frmPhraseManage); the compose page shows a second one modally as its
// phrase picker (frmPhrasePicker), whose chosen phrase becomes the message.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "core/workbook/workbook.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"
#include "ui/menus.h"

namespace shared {
class TfrmAddressImport;
}

namespace messaging {

// Hung on each type node of the tree; the root carries none.
struct TphraseTypeInfo {
  int id = 0;
};

class TfrmPhraseManage : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmPhraseManage, ui::TForm)
 public:
  explicit TfrmPhraseManage(base::TComponent* owner);
  ~TfrmPhraseManage() override;

  ui::TPanel* pnlLeft;
  ui::TTreeView* trePhraseType;
  ui::TPanel* pnlTypeButtons;
  ui::TButton* btnAddGroup;
  ui::TButton* btnDeletegroup;

  ui::TPanel* pnlMain;
  ui::TDBGrid* grdPhrase;
  ui::TPanel* pnlBottom;
  ui::TLabel* lblSelectAll;
  ui::TPanel* pnlButton1;
  ui::TButton* btnNew;
  ui::TButton* btnModify;
  ui::TButton* btnDelete;
  ui::TPanel* pnlButton2;
  ui::TButton* btnExport;
  ui::TButton* btnImport;
  ui::TPanel* pnlShowModal;
  ui::TButton* btnSelect;
  ui::TButton* BitBtn3;

  core::db::TADOQuery* qryPhrase;
  core::db::TDataSource* dsPhrase;
  core::db::TADOQuery* qryTool;
  ui::TSaveDialog* dlgSaveFile;
  ui::TOpenDialog* dlgSelectFile;

  ui::TPopupMenu* pmExport;
  ui::TMenuItem* miExportNull;
  ui::TMenuItem* miExportTheGroup;
  ui::TMenuItem* miExportAll;

  // How the page asks for a type name (an input box), for a phrase text (the
  // shared text dialog, at most maxLength characters; empty after Cancel) and
  // where workbooks come from; tests replace them.
  std::function<std::wstring(const std::wstring& caption, const std::wstring& prompt, const std::wstring& value)>
      AskText;
  std::function<std::wstring(const std::wstring& caption, const std::wstring& prompt, const std::wstring& value,
                             int maxLength)>
      AskPhrase;
  std::function<int(ui::TCustomForm& form)> RunModal;
  core::workbook::IWorkbookFiles* Files = nullptr;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormDestroy(base::TComponent* Sender);

  void LoadPhraseTypeTree();
  void LoadPhrases();
  // The id of the type named Name (the first node with exactly that text),
  // created when there is none; the tree is then built again.
  int FindOrAddPhraseType(const std::wstring& Name);

  void trePhraseTypeClick(base::TComponent* Sender);
  void btnAddGroupClick(base::TComponent* Sender);
  void btnDeletegroupClick(base::TComponent* Sender);
  void btnNewClick(base::TComponent* Sender);
  void btnModifyClick(base::TComponent* Sender);
  void btnDeleteClick(base::TComponent* Sender);
  void btnExportClick(base::TComponent* Sender);
  void btnImportClick(base::TComponent* Sender);
  void miExportNullClick(base::TComponent* Sender);
  void miExportTheGroupClick(base::TComponent* Sender);
  void miExportAllClick(base::TComponent* Sender);
  void grdPhraseDblClick(base::TComponent* Sender);
  void grdPhraseKeyDown(base::TComponent* Sender, WORD& Key, ui::TShiftState Shift);
  void grdPhraseDrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, dbgrid::TColumn& Column,
                               ui::TGridDrawState State);

  // The type id of the selected node; none for the root or no selection.
  std::optional<int> SelectedTypeId() const;
  // The chosen phrase of the picker: the current row's text, none when no
  // phrase is listed.
  std::optional<std::wstring> CurrentPhrase() const;
  // The shared import progress dialog once this page has imported; nullptr before.
  shared::TfrmAddressImport* ImportDialog() const { return importDialog_; }

  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ClearTree();
  ui::TTreeNode* AddTypeNode(int id, const std::wstring& name);
  // Adds a type row with a new id; its id.
  int InsertNewType(const std::wstring& name);
  void SetPhraseAreaEnabled(bool enabled);
  bool HasCurrentPhrase() const;
  // Runs one export (the query set up by `setUp`); "已经成功导出！" after success.
  void RunExport(const std::function<void(core::db::TADOQuery&)>& setUp);

  ui::TFootRoom footRoom_;
  ui::TTreeNode* RootNode = nullptr;
  std::vector<std::unique_ptr<TphraseTypeInfo>> typeInfos_;
  std::unique_ptr<core::workbook::IWorkbookFiles> ownFiles_;
  shared::TfrmAddressImport* importDialog_ = nullptr;
};

extern TfrmPhraseManage* frmPhraseManage;
extern TfrmPhraseManage* frmPhrasePicker;

}  // namespace messaging
