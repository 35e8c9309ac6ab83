// TfrmAddressManage ("通讯录"): the address book. A tree of contact groups on
// the left; on the right a search bar, the view chooser and a multi-select
// contact grid with button rows below. The main window hosts one instance as
// its page (frmAddressManage); the compose page shows a second one modally as
// its contact picker (frmAddressPicker).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/addressbook/contact_moves.h"
#include "core/addressbook/contact_store.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"
#include "ui/menus.h"

namespace messaging {
class TfrmSendSMS;
}

namespace addressbook {

class TfrmViewManager;
class TfrmNewcustomer;

// Hung on each group node of the tree.
struct TCustGroupInfo {
  int id = 0;
  std::wstring reserved;
};

class TfrmAddressManage : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmAddressManage, ui::TForm)
 public:
  explicit TfrmAddressManage(base::TComponent* owner);
  ~TfrmAddressManage() override;

  ui::TPanel* pnlLeft;
  ui::TTreeView* treAddressGroup;
  ui::TPanel* pnlGroupButtons;
  ui::TButton* btnAddGroup;
  ui::TButton* btnDeletegroup;

  ui::TPanel* pnlMain;
  ui::TPanel* pnlQuery;
  ui::TComboBox* cbbQueryField;
  ui::TComboBox* cbbQueryFieldName;  // hidden, same index: column names
  ui::TComboBox* cbbQueryType;
  ui::TEdit* edtQuery;
  ui::TButton* btnGroupQuery;
  ui::TButton* btnAllQuery;
  ui::TLabel* lblView;
  ui::TComboBox* ccbView;
  ui::TButton* btnEditView;
  ui::TButton* btnNewView;
  ui::TDBGrid* grdAddress;
  ui::TPanel* pnlBottom;
  ui::TLabel* lblSelectAll;
  ui::TPanel* pnlButton1;
  ui::TButton* btnNew;
  ui::TButton* btnModify;
  ui::TButton* btnDelete;
  ui::TPanel* pnlButton2;
  ui::TButton* btnEmport;
  ui::TButton* btnExport;
  ui::TPanel* pnlShowModal;
  ui::TButton* btnOkAll;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;

  core::db::TADOQuery* qryAddress;
  core::db::TDataSource* dsAddress;
  core::db::TADOQuery* qryTool;

  ui::TPopupMenu* pmAddress;
  ui::TMenuItem* mniModify;
  ui::TMenuItem* mniDelete;
  ui::TMenuItem* mnuMove;
  ui::TMenuItem* mnuCopy;
  ui::TMenuItem* N5;
  ui::TMenuItem* mniPhoneLine;
  ui::TMenuItem* mniPhoneList;
  ui::TPopupMenu* pmGroup;
  ui::TMenuItem* mniAddGroup;
  ui::TMenuItem* mniDeleteGroup;
  ui::TMenuItem* mniRename;
  ui::TMenuItem* N4;
  ui::TPopupMenu* pmImport;
  ui::TPopupMenu* pmExport;

  // Picker result: 1 = the whole group, 2 = the selected rows.
  int SelectMode = 0;
  std::wstring UserDefCaption[5];
  std::u16string IniDir;

  // How the page asks for a text and shows a dialog modally; tests replace them.
  std::function<std::wstring(const std::wstring& caption, const std::wstring& prompt, const std::wstring& value)>
      AskText;
  std::function<int(ui::TCustomForm& form)> RunModal;
  // The road to the compose page (the main window's send action, its first
  // tab); set by the window that hosts the page, unset in the picker.
  std::function<messaging::TfrmSendSMS*()> ShowComposePage;
  // The road to the booking page for a customer (查看订房记录); set by the
  // window that hosts the page.
  std::function<void(int customerId)> ShowBooking;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormDestroy(base::TComponent* Sender);

  void LoadGroupTree();
  void RefreshContacts();
  void treAddressGroupClick(base::TComponent* Sender);
  void btnAddGroupClick(base::TComponent* Sender);
  void btnDeletegroupClick(base::TComponent* Sender);
  void mniRenameClick(base::TComponent* Sender);
  void btnGroupQueryClick(base::TComponent* Sender);
  void btnAllQueryClick(base::TComponent* Sender);
  void btnNewClick(base::TComponent* Sender);
  void btnModifyClick(base::TComponent* Sender);
  void btnDeleteClick(base::TComponent* Sender);
  void btnOkAllClick(base::TComponent* Sender);
  void btnOkClick(base::TComponent* Sender);
  void MoveToGroupClick(base::TComponent* Sender);
  void CopyToGroupClick(base::TComponent* Sender);
  void pmAddressPopup(base::TComponent* Sender);
  void N5Click(base::TComponent* Sender);
  void mniPhoneListClick(base::TComponent* Sender);
  void N4Click(base::TComponent* Sender);
  void ccbViewChange(base::TComponent* Sender);
  void btnEditViewClick(base::TComponent* Sender);
  void btnNewViewClick(base::TComponent* Sender);
  void grdAddressTitleClick(dbgrid::TColumn& Column);
  void ApplyUserDefFields(bool KeepLayout);

  // Adds a group by name (the input already taken); its id, -1 when nothing was added.
  int AddGroup(const std::wstring& name);
  // Moves or copies the selected rows to group `to`, in one transaction.
  void MoveSelectedTo(int to);
  void CopySelectedTo(int to);
  // Writes the dialog's values into the current row (modify).
  void WriteEditedContact(TfrmNewcustomer& dialog);

  // The picker's answer: the valid mobiles of the selected group (SelectMode
  // 1) or of the selected rows (SelectMode 2).
  std::vector<std::wstring> PickedMobiles();

  // Picker use: the tree and the grid offer no pop-up menus (no group or
  // contact changes from inside the compose page's dialog).
  void RemovePopupMenus();

  // The group id of the selected node, -1 for the root or no selection.
  int SelectedGroupId() const;
  // The view whose layout the grid holds (empty: none could be loaded).
  const std::u16string& LoadedView() const { return loadedView_; }
  TfrmNewcustomer* NewCustomerDialog();

  // Hosted in the main window: the group tree and its buttons end the foot room above the
  // page's bottom.
  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  ui::TFootRoom footRoom_;
  void BuildControls();
  void BuildMenus();
  void ClearTree();
  ui::TTreeNode* AddGroupNode(int id, const std::wstring& name);
  void AddGroupMenuItems(int id, const std::wstring& name);
  void SetContactAreaEnabled(bool enabled);
  bool HasCurrentRow() const;
  // Views.
  void SaveLoadedLayout();
  void ShowView(const std::u16string& name);
  std::u16string BoundView(int groupId) const;
  void BindView(int groupId, const std::u16string& name);
  void SelectView(const std::u16string& name);
  std::vector<std::u16string> ViewNames() const;
  void SendNumbers(const std::vector<std::wstring>& mobiles);
  void TreeMouseUp(ui::TMouseButton button, int x, int y);
  void GridKeyDown(WORD& key, ui::TShiftState shift);
  std::vector<std::wstring> SelectedMobiles();
  // Runs the store's change on the marked contacts; a failure is shown and
  // the listing read again (false).
  bool ChangeSelectedGroups(
      const std::function<void(core::db::TADOConnection&, const std::vector<core::addressbook::TListedContact>&)>& change);

  ui::TTreeNode* RootNode = nullptr;
  ui::TTreeNode* LastGroupNode = nullptr;
  // The records hung on the group nodes (node data points into them).
  std::vector<std::unique_ptr<TCustGroupInfo>> groupInfos_;
  std::u16string loadedView_;
  ui::TPopupMenu* treeMenu_ = nullptr;  // pmGroup, none in the picker
  TfrmViewManager* viewManager_ = nullptr;
  TfrmNewcustomer* newCustomer_ = nullptr;
};


extern TfrmAddressManage* frmAddressManage;
extern TfrmAddressManage* frmAddressPicker;

}  // namespace addressbook
