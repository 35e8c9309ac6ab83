/*
 * Builds the address page in code: the group tree and its buttons, the search bar, the view
 * chooser, the read-only multi-select contact grid and four pop-up menus. The constructor must run
 * BuildControls before BuildMenus, because BuildMenus attaches pmAddress to grdAddress. Groups are
 * read from the database into tree nodes. Each node carries a TCustGroupInfo owned by groupInfos_,
 * and each group also has one item in mnuMove and one in mnuCopy, each tagged with the group id.
 * Adding, deleting and renaming a group change the database first, then the node and both menus
 * together. The tree selection decides whether the contact area is enabled and the grid is read.
 */
#include "addressbook/address_manage.h"

#include <algorithm>
#include <memory>

#include "addressbook/new_customer.h"
#include "addressbook/view_files.h"
#include "addressbook/view_manager.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "base/text/ini_file.h"
#include "core/addressbook/group_store.h"
#include "core/addressbook/group_tokens.h"
#include "core/addressbook/view_names.h"
#include "core/db/data_module.h"
#include "core/params/params.h"
#include "core/sequence/sequence.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/pagelayout/tree_side.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/routines/tree_text.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"
#include "ui/dialogs/input_box.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

// Each destructor clears whichever of these two pointers still refers to the instance being
// destroyed.
TfrmAddressManage* frmAddressManage = nullptr;
TfrmAddressManage* frmAddressPicker = nullptr;

namespace {

// An empty name leaves the item unnamed. This lets separators and the per-group move and copy
// items be added without component names.
ui::TMenuItem* NewItem(base::TComponent* owner, ui::TMenuItem* parent, const wchar_t* name, const std::wstring& caption) {
  auto* item = new ui::TMenuItem(owner);
  if (name && *name) item->SetName(name);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

}  // namespace

// AskText and RunModal default to the input box and ShowModal. BuildControls comes before
// BuildMenus, which needs grdAddress; the form events are hooked last.
TfrmAddressManage::TfrmAddressManage(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmAddressManage");
  SetCaption(L"通讯录");
  SetBounds(0, 0, 900, 600);
  AskText = [](const std::wstring& caption, const std::wstring& prompt, const std::wstring& value) {
    return ui::InputBox(caption, prompt, value);
  };
  RunModal = [](ui::TCustomForm& form) { return form.ShowModal(); };
  BuildControls();
  BuildMenus();
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
  OnDestroy = [this](base::TComponent* s) { FormDestroy(s); };
}

TfrmAddressManage::~TfrmAddressManage() {
  // Node data points into groupInfos_, so the records are freed only after DoDestroy has run.
  DoDestroy();  // saves the loaded view while this page's members are alive
  groupInfos_.clear();
  // Clearing the globals keeps other pages from reaching a destroyed instance.
  if (frmAddressManage == this) frmAddressManage = nullptr;
  if (frmAddressPicker == this) frmAddressPicker = nullptr;
}

void TfrmAddressManage::BuildControls() {
  // NewTreeSide builds the left column and the main panel; the page keeps its parts in its own
  // fields.
  const shared::TTreeSide side =
      shared::NewTreeSide(this, {L"pnlGroupButtons", L"treAddressGroup", L"添加组", L"删除组"});
  pnlLeft = side.Left;
  pnlGroupButtons = side.Buttons;
  btnAddGroup = side.Add;
  btnDeletegroup = side.Delete;
  treAddressGroup = side.Tree;
  pnlMain = side.Main;

  pnlQuery = ui::NewChild<ui::TPanel>(pnlMain, L"pnlQuery", this);
  pnlQuery->SetAlign(ui::TAlign::alTop);
  pnlQuery->SetHeight(64);
  pnlQuery->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlQuery->SetCaption(L"");
  cbbQueryField = ui::NewChild<ui::TComboBox>(pnlQuery, L"cbbQueryField", {6, 6, 110, 22}, {}, this);
  cbbQueryField->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbQueryFieldName = ui::NewChild<ui::TComboBox>(pnlQuery, L"cbbQueryFieldName", {6, 6, 10, 22}, {}, this);
  cbbQueryFieldName->SetVisible(false);
  cbbQueryType = ui::NewChild<ui::TComboBox>(pnlQuery, L"cbbQueryType", {122, 6, 90, 22}, {}, this);
  cbbQueryType->SetStyle(ui::TComboBoxStyle::csDropDownList);
  for (const wchar_t* t : {L"等于", L"大于等于", L"小于等于", L"包含"}) cbbQueryType->Add(t);
  // Index 3 is the fourth entry, so searches start as "包含".
  cbbQueryType->SetItemIndex(3);
  edtQuery = ui::NewChild<ui::TEdit>(pnlQuery, L"edtQuery", {218, 6, 160, 22}, {}, this);
  btnGroupQuery = ui::NewChild<ui::TButton>(pnlQuery, L"btnGroupQuery", {384, 4, 80, 26}, L"组内查询", this);
  btnAllQuery = ui::NewChild<ui::TButton>(pnlQuery, L"btnAllQuery", {470, 4, 80, 26}, L"全库查询", this);
  lblView = ui::NewChild<ui::TLabel>(pnlQuery, L"lblView", {6, 40, 40, 16}, L"视图：", this);
  ccbView = ui::NewChild<ui::TComboBox>(pnlQuery, L"ccbView", {48, 36, 150, 22}, {}, this);
  ccbView->SetStyle(ui::TComboBoxStyle::csDropDownList);
  btnEditView = ui::NewChild<ui::TButton>(pnlQuery, L"btnEditView", {204, 34, 80, 26}, L"编辑视图", this);
  btnNewView = ui::NewChild<ui::TButton>(pnlQuery, L"btnNewView", {290, 34, 80, 26}, L"新建视图", this);

  pnlBottom = ui::NewChild<ui::TPanel>(pnlMain, L"pnlBottom", this);
  pnlBottom->SetAlign(ui::TAlign::alBottom);
  pnlBottom->SetHeight(64);
  pnlBottom->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlBottom->SetCaption(L"");
  lblSelectAll = ui::NewChild<ui::TLabel>(pnlBottom, L"lblSelectAll", {6, 4, 260, 16}, L"Ctrl+A可选择表格中全部联系人", this);
  pnlButton1 = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlButton1", {0, 24, 300, 36}, L"", this);
  pnlButton1->SetBevelOuter(ui::TBevelCut::bvNone);
  btnNew = ui::NewChild<ui::TButton>(pnlButton1, L"btnNew", {6, 4, 90, 28}, L"新增联系人", this);
  btnModify = ui::NewChild<ui::TButton>(pnlButton1, L"btnModify", {102, 4, 90, 28}, L"修改联系人", this);
  btnDelete = ui::NewChild<ui::TButton>(pnlButton1, L"btnDelete", {198, 4, 90, 28}, L"删除联系人", this);
  pnlButton2 = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlButton2", {300, 24, 200, 36}, L"", this);
  pnlButton2->SetBevelOuter(ui::TBevelCut::bvNone);
  btnEmport = ui::NewChild<ui::TButton>(pnlButton2, L"btnEmport", {6, 4, 90, 28}, L"导入通讯录", this);
  btnExport = ui::NewChild<ui::TButton>(pnlButton2, L"btnExport", {102, 4, 90, 28}, L"导出通讯录", this);
  // Shares pnlButton2's place at x 300. It starts hidden, and the tree's Enter handler treats its
  // visibility as picker mode.
  pnlShowModal = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlShowModal", {300, 24, 400, 36}, L"", this);
  pnlShowModal->SetBevelOuter(ui::TBevelCut::bvNone);
  btnOkAll = ui::NewChild<ui::TButton>(pnlShowModal, L"btnOkAll", {6, 4, 140, 28}, L"选择组内所有联系人", this);
  btnOk = ui::NewChild<ui::TButton>(pnlShowModal, L"btnOk", {152, 4, 120, 28}, L"选择指定联系人", this);
  btnCancel = ui::NewChild<ui::TButton>(pnlShowModal, L"btnCancel", {278, 4, 80, 28}, L"取消", this);
  btnCancel->ModalResult = ui::mrCancel;
  pnlShowModal->SetVisible(false);

  qryAddress = new core::db::TADOQuery(this);
  qryAddress->SetName(L"qryAddress");
  qryTool = new core::db::TADOQuery(this);
  qryTool->SetName(L"qryTool");
  dsAddress = new core::db::TDataSource(this);
  dsAddress->SetName(L"dsAddress");
  dsAddress->SetDataSet(qryAddress);
  grdAddress = ui::NewChild<ui::TDBGrid>(pnlMain, L"grdAddress", this);
  grdAddress->SetAlign(ui::TAlign::alClient);
  grdAddress->SetDataSource(dsAddress);
  // Rows are read-only and selected whole, with several allowed at once. The move, copy and send
  // actions work on these marked rows.
  grdAddress->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                         ui::dgMultiSelect | ui::dgConfirmDelete | ui::dgColumnResize | ui::dgTabs);
  grdAddress->SetReadOnly(true);
  AddDesignColumns(grdAddress->Columns());
  // Only the birthday column is drawn here; every other column falls through to the grid's default
  // drawing.
  grdAddress->OnDrawColumnCell = [this](base::TComponent*, const RECT& r, int col, dbgrid::TColumn& column,
                                        ui::TGridDrawState state) {
    if (column.FieldName != u"birthday") {
      grdAddress->DefaultDrawColumnCell(r, col, column, state);
      return;
    }
    // Birthdays show as the day only.
    ui::TCanvas& c = grdAddress->Canvas();
    // The cell is filled first. The transparent mode keeps DrawText from painting its own
    // background over that fill.
    c.FillRect(r);
    const std::wstring stored = grdAddress->RowText(u"birthday");
    RECT box{r.left + 2, r.top + 2, r.right - 2, r.bottom};
    SetBkMode(c.Handle(), TRANSPARENT);
    // substr keeps at most the first 10 characters: a 19-character text shows its first 10, and a
    // shorter one shows whole.
    c.DrawText(box, stored.substr(0, 10), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  };
  grdAddress->OnTitleClick = [this](dbgrid::TColumn& c) { grdAddressTitleClick(c); };
  grdAddress->OnKeyDown = [this](base::TComponent*, WORD& key, ui::TShiftState shift) { GridKeyDown(key, shift); };

  treAddressGroup->OnClick = [this](base::TComponent* s) { treAddressGroupClick(s); };
  treAddressGroup->OnKeyDown = [this](base::TComponent*, WORD& key, ui::TShiftState) {
    // In the picker Enter on a group takes the whole group.
    if (key == VK_RETURN && pnlShowModal->Visible()) {
      // Zeroing the key consumes Enter before anything else handles it.
      key = 0;
      btnOkAllClick(this);
    }
  };
  treAddressGroup->OnMouseUp = [this](base::TComponent*, ui::TMouseButton b, ui::TShiftState, int x, int y) {
    TreeMouseUp(b, x, y);
  };
  btnAddGroup->OnClick = [this](base::TComponent* s) { btnAddGroupClick(s); };
  btnDeletegroup->OnClick = [this](base::TComponent* s) { btnDeletegroupClick(s); };
  btnGroupQuery->OnClick = [this](base::TComponent* s) { btnGroupQueryClick(s); };
  btnAllQuery->OnClick = [this](base::TComponent* s) { btnAllQueryClick(s); };
  btnNew->OnClick = [this](base::TComponent* s) { btnNewClick(s); };
  btnModify->OnClick = [this](base::TComponent* s) { btnModifyClick(s); };
  btnDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  ccbView->OnChange = [this](base::TComponent* s) { ccbViewChange(s); };
  btnEditView->OnClick = [this](base::TComponent* s) { btnEditViewClick(s); };
  btnNewView->OnClick = [this](base::TComponent* s) { btnNewViewClick(s); };
  btnOkAll->OnClick = [this](base::TComponent* s) { btnOkAllClick(s); };
  btnOk->OnClick = [this](base::TComponent* s) { btnOkClick(s); };
}

void TfrmAddressManage::btnOkAllClick(base::TComponent*) {
  // SelectMode is set before ModalResult ends the modal loop, so PickedMobiles sees the choice.
  SelectMode = 1;
  ModalResult = ui::mrOk;
}

void TfrmAddressManage::btnOkClick(base::TComponent*) {
  SelectMode = 2;
  ModalResult = ui::mrOk;
}

// The last step, BuildExchange, hooks the import and export items, so the pmImport and pmExport
// items must exist before it runs.
void TfrmAddressManage::BuildMenus() {
  pmAddress = new ui::TPopupMenu(this);
  pmAddress->SetName(L"pmAddress");
  ui::TMenuItem* root = pmAddress->Items();
  mniModify = NewItem(this, root, L"mniModify", L"修改");
  mniDelete = NewItem(this, root, L"mniDelete", L"删除");
  NewItem(this, root, L"", L"-");
  mnuMove = NewItem(this, root, L"mnuMove", L"转移到");
  mnuCopy = NewItem(this, root, L"mnuCopy", L"复制到");
  NewItem(this, root, L"", L"-");
  N5 = NewItem(this, root, L"N5", L"发短信");
  // The separator has a name so that FormCreate can hide it together with mniPhoneList.
  mniPhoneLine = NewItem(this, root, L"mniPhoneLine", L"-");
  mniPhoneList = NewItem(this, root, L"mniPhoneList", L"查看订房记录");
  mniPhoneList->OnClick = [this](base::TComponent* s) { mniPhoneListClick(s); };
  mniModify->OnClick = [this](base::TComponent* s) { btnModifyClick(s); };
  mniDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  N5->OnClick = [this](base::TComponent* s) { N5Click(s); };
  pmAddress->OnPopup = [this](base::TComponent* s) { pmAddressPopup(s); };
  grdAddress->SetPopupMenu(pmAddress);

  pmGroup = new ui::TPopupMenu(this);
  pmGroup->SetName(L"pmGroup");
  mniAddGroup = NewItem(this, pmGroup->Items(), L"mniAddGroup", L"添加组");
  mniDeleteGroup = NewItem(this, pmGroup->Items(), L"mniDeleteGroup", L"删除组");
  mniRename = NewItem(this, pmGroup->Items(), L"mniRename", L"重命名");
  NewItem(this, pmGroup->Items(), L"", L"-");
  N4 = NewItem(this, pmGroup->Items(), L"N4", L"发短信");
  mniAddGroup->OnClick = [this](base::TComponent* s) { btnAddGroupClick(s); };
  mniDeleteGroup->OnClick = [this](base::TComponent* s) { btnDeletegroupClick(s); };
  mniRename->OnClick = [this](base::TComponent* s) { mniRenameClick(s); };
  N4->OnClick = [this](base::TComponent* s) { N4Click(s); };
  // The group menu is not attached to the tree. TreeMouseUp shows it through treeMenu_, so
  // RemovePopupMenus can turn it off by clearing the pointer.
  treeMenu_ = pmGroup;

  pmImport = new ui::TPopupMenu(this);
  pmImport->SetName(L"pmImport");
  mniDefaultImport = NewItem(this, pmImport->Items(), L"mniDefaultImport", L"默认格式导入");
  mniUniImport = NewItem(this, pmImport->Items(), L"mniUniImport", L"任意格式导入");
  pmExport = new ui::TPopupMenu(this);
  pmExport->SetName(L"pmExport");
  miExportNull = NewItem(this, pmExport->Items(), L"miExportNull", L"导出格式");
  miExportTheGroup = NewItem(this, pmExport->Items(), L"miExportTheGroup", L"导出本组通讯录");
  miExportAll = NewItem(this, pmExport->Items(), L"miExportAll", L"导出所有通讯录");
  miExportAll->SetVisible(false);
  BuildExchange();
}

void TfrmAddressManage::FormCreate(base::TComponent*) {
  // The ini folder sits one level above the program folder; the view chooser lists what
  // ReadViewList finds there.
  IniDir = shared::ProgramDir() + u"../ini/";
  for (const std::u16string& name : ReadViewList(IniDir)) ccbView->Add(ToWide(name));
  // Both queries get their connection before LoadGroupTree, whose click handler reads contacts
  // through qryAddress.
  qryAddress->SetConnection(core::db::dmData->conData);
  qryTool->SetConnection(core::db::dmData->conData);
  ApplyUserDefFields(true);
  LoadGroupTree();
  // Only RecPhone == 1 shows the booking-record item and its separator.
  const bool phone = core::gParam.RecPhone == 1;
  mniPhoneLine->SetVisible(phone);
  mniPhoneList->SetVisible(phone);
}

void TfrmAddressManage::mniPhoneListClick(base::TComponent*) {
  // Does nothing where ShowBooking is unset, as in the picker, or where the grid has no current
  // row.
  if (!ShowBooking || !qryAddress->Active() || qryAddress->IsEmpty() || qryAddress->Eof()) return;
  ShowBooking(qryAddress->FieldByName(u"customerid").AsInteger());
}

void TfrmAddressManage::FormShow(base::TComponent*) {
  // The default view is migrated before any view is shown on this page.
  MigrateDefaultView(IniDir);
  // The grid shows the view of the selected node: the bound one for a group,
  // the default one for the root.
  ui::TTreeNode* node = treAddressGroup->Selected();
  if (node && node != RootNode) {
    RefreshContacts();
  } else {
    loadedView_.clear();
    ShowView(core::addressbook::kDefaultViewName);
  }
  ApplyUserDefFields(true);
}

void TfrmAddressManage::FormDestroy(base::TComponent*) { SaveLoadedLayout(); }

// Tree items are cleared before groupInfos_, because node data points into those records. Both
// group menus go too, and the two node pointers are reset since their nodes no longer exist.
void TfrmAddressManage::ClearTree() {
  treAddressGroup->Items().Clear();
  groupInfos_.clear();
  mnuMove->Clear();
  mnuCopy->Clear();
  RootNode = nullptr;
  LastGroupNode = nullptr;
}

ui::TTreeNode* TfrmAddressManage::AddGroupNode(int id, const std::wstring& name) {
  // A unique_ptr keeps each record at a fixed address as the vector grows, so the pointer stored
  // in the node stays good.
  groupInfos_.push_back(std::make_unique<TCustGroupInfo>(TCustGroupInfo{id, {}}));
  const TCustGroupInfo* info = groupInfos_.back().get();
  ui::TTreeNode* node = treAddressGroup->Items().AddChildObject(RootNode, name, reinterpret_cast<std::intptr_t>(info));
  // Image 2 normally, image 0 when selected; the root uses image 1 for both.
  node->SetImageIndex(2);
  node->SetSelectedIndex(0);
  AddGroupMenuItems(id, name);
  return node;
}

void TfrmAddressManage::AddGroupMenuItems(int id, const std::wstring& name) {
  ui::TMenuItem* move = NewItem(this, mnuMove, L"", name);
  // The Tag carries the group id; delete and rename find a group's items by it.
  move->Tag = id;
  move->OnClick = [this](base::TComponent* s) { MoveToGroupClick(s); };
  ui::TMenuItem* copy = NewItem(this, mnuCopy, L"", name);
  copy->Tag = id;
  copy->OnClick = [this](base::TComponent* s) { CopyToGroupClick(s); };
}

// Rebuilds the whole tree from the group table, in ReadGroups order. It then selects the last
// group added and calls the click handler directly, so the grid and buttons follow. With no
// groups, LastGroupNode stays RootNode: the root is selected, the contact area is disabled and
// qryAddress is closed.
void TfrmAddressManage::LoadGroupTree() {
  ClearTree();
  RootNode = treAddressGroup->Items().AddChild(nullptr, L"联系人组");
  RootNode->SetImageIndex(1);
  RootNode->SetSelectedIndex(1);
  LastGroupNode = RootNode;
  for (const core::addressbook::TGroupRow& group : core::addressbook::ReadGroups(*core::db::dmData->conData))
    LastGroupNode = AddGroupNode(group.Id, ToWide(group.Name));
  RootNode->Expand();
  treAddressGroup->SetSelected(LastGroupNode);
  treAddressGroupClick(treAddressGroup);
}

int TfrmAddressManage::SelectedGroupId() const {
  ui::TTreeNode* node = treAddressGroup->Selected();
  // Returns -1 when nothing is selected, when the root is selected, or when the node carries no
  // record.
  if (!node || node == RootNode || !node->Data) return -1;
  return reinterpret_cast<TCustGroupInfo*>(node->Data)->id;
}

void TfrmAddressManage::SetContactAreaEnabled(bool enabled) {
  pnlMain->SetEnabled(enabled);
  btnDeletegroup->SetEnabled(enabled);
  // Child windows of a disabled panel still look enabled: the buttons say
  // themselves that they cannot act without a group.
  for (ui::TButton* b : {btnNew, btnModify, btnDelete, btnEmport, btnExport}) b->SetEnabled(enabled);
}

void TfrmAddressManage::treAddressGroupClick(base::TComponent*) {
  // The search text is cleared on every selection change.
  edtQuery->Clear();
  if (SelectedGroupId() >= 0) {
    SetContactAreaEnabled(true);
    RefreshContacts();
  } else {
    SetContactAreaEnabled(false);
    // The layout is saved before the query closes, while the grid still shows the loaded view.
    SaveLoadedLayout();
    qryAddress->Close();
  }
}

void TfrmAddressManage::RemovePopupMenus() {
  grdAddress->SetPopupMenu(nullptr);
  treeMenu_ = nullptr;
}

void TfrmAddressManage::TreeMouseUp(ui::TMouseButton button, int x, int y) {
  // Only a right click counts, and only while treeMenu_ is set, which the picker clears.
  if (button != ui::TMouseButton::mbRight || !treeMenu_) return;
  // The pop-up acts on the node under the mouse.
  ui::TTreeNode* node = treAddressGroup->GetNodeAt(x, y);
  if (!node) return;
  // The node under the mouse becomes the selection and runs the click handler, because the menu
  // actions read the selected node.
  if (node != treAddressGroup->Selected()) {
    treAddressGroup->SetSelected(node);
    treAddressGroupClick(treAddressGroup);
  }
  // On the root, delete and rename are disabled; add and send stay enabled.
  const bool group = node != RootNode;
  mniDeleteGroup->SetEnabled(group);
  mniRename->SetEnabled(group);
  POINT p{x, y};
  ::ClientToScreen(treAddressGroup->Handle(), &p);
  treeMenu_->Popup(p.x, p.y);
}

int TfrmAddressManage::AddGroup(const std::wstring& name) {
  // A blank name adds nothing and returns -1 without touching the database.
  if (base::text::TrimBlanks(FromWide(name)).empty()) return -1;
  // The largest id in the table keeps a lost counter from handing out a used id.
  core::db::TADOConnection& book = *core::db::dmData->conData;
  base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
  // Errors from id allocation or the insert propagate. btnAddGroupClick shows them, and during the
  // default import FindOrCreateGroup passes them on.
  const int id = core::AllocateSequenceId(core::gParam, config, core::TSequenceKind::CustomerGroup,
                                          core::addressbook::LargestGroupId(book));
  core::addressbook::InsertGroup(book, id, FromWide(name));
  // The new node becomes LastGroupNode but is not selected.
  LastGroupNode = AddGroupNode(id, name);
  RootNode->Expand();
  return id;
}

void TfrmAddressManage::btnAddGroupClick(base::TComponent*) {
  std::wstring name = AskText(L"添加组", L"请输入组名称", L"");
  // A name already in the tree gets one more prompt, and the second answer goes to AddGroup as
  // given. An empty answer adds nothing.
  if (!shared::IsTreeTextUnique(*treAddressGroup, name)) name = AskText(L"添加组", L"组名称重复，请重新输入组名称", name);
  try {
    AddGroup(name);
  } catch (const std::exception& e) {
    shared::ShowError(L"添加组失败：" + base::text::WideFromUtf8(e.what()));
  }
}

void TfrmAddressManage::btnDeletegroupClick(base::TComponent*) {
  // The node is taken here because its record is needed again after the database row is gone.
  ui::TTreeNode* node = treAddressGroup->Selected();
  const int id = SelectedGroupId();
  if (id < 0) return;
  // Whatever the search shows, a group that still has members stays.
  core::db::TADOConnection& book = *core::db::dmData->conData;
  if (core::addressbook::CountGroupMembers(book, id) > 0) {
    shared::ShowWarning(L"“" + node->Text() + L"”组下有联系人，不能删除该组！");
    return;
  }
  // Any confirmation result other than 6 leaves the group in place.
  if (shared::ShowConfirm(L"您真的要删除该联系人组吗？") != 6) return;
  core::addressbook::DeleteGroup(book, id);
  // In each of the two menus, the first item tagged with this id is removed and freed.
  for (ui::TMenuItem* menu : {mnuCopy, mnuMove})
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Items(i)->Tag == id) {
        ui::TMenuItem* item = menu->Items(i);
        menu->Remove(item);
        delete item;
        break;
      }
  const auto* info = reinterpret_cast<const TCustGroupInfo*>(node->Data);
  // LastGroupNode must never point at a deleted node, so it falls back to the root.
  if (LastGroupNode == node) LastGroupNode = RootNode;
  node->Delete();
  // The record is erased only after its node is deleted, so the node never points at freed memory.
  std::erase_if(groupInfos_, [info](const std::unique_ptr<TCustGroupInfo>& held) { return held.get() == info; });
  // Runs the click handler for whatever node the tree selects after the deletion.
  treAddressGroupClick(treAddressGroup);
  shared::ShowInfo(L"联系人组已经删除！");
}

void TfrmAddressManage::mniRenameClick(base::TComponent*) {
  ui::TTreeNode* node = treAddressGroup->Selected();
  const int id = SelectedGroupId();
  if (id < 0) return;
  const std::wstring old = node->Text();
  std::wstring name = AskText(L"组命名", L"请输入组的新名称", L"");
  // An empty or unchanged name stops here. A duplicate gets one more prompt, and a blank second
  // answer stops too.
  if (base::text::TrimBlanks(FromWide(name)).empty() || name == old) return;
  if (!shared::IsTreeTextUnique(*treAddressGroup, name)) {
    name = AskText(L"添加组", L"组名称重复，请重新输入组的新名称", name);
    if (base::text::TrimBlanks(FromWide(name)).empty()) return;
  }
  // The group is found by its id: another group of the same name keeps its name.
  core::addressbook::RenameGroup(*core::db::dmData->conData, id, FromWide(name));
  node->SetText(name);
  for (ui::TMenuItem* menu : {mnuCopy, mnuMove})
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Items(i)->Tag == id) menu->Items(i)->SetCaption(name);
}

}  // namespace addressbook

namespace addressbook {

void TfrmAddressManage::SetFootRoom(SIZE room) { footRoom_.Apply(*this, room); }

void TfrmAddressManage::AlignControls(RECT& rect) {
  // The base alignment runs inside footRoom_.AlignBeside, which is given this form and pnlLeft.
  footRoom_.AlignBeside(*this, *pnlLeft, [&] { ui::TForm::AlignControls(rect); });
}

// The width is the left column, plus the right edge of the rightmost visible search-bar control,
// plus 6. With the hidden cbbQueryFieldName skipped, that edge is btnAllQuery's 470+80=550, so a
// 200-wide column gives 756. The height is the larger of the foot room + group buttons + 120 and
// the bar + bottom + 120, which is 64+64+120=248.
SIZE TfrmAddressManage::MinClientSize() {
  // The search bar whole beside the group column; some groups and some rows.
  constexpr int kMargin = 6, kLeast = 120;
  int bar = 0;
  for (int i = 0; i < pnlQuery->ControlCount(); ++i) {
    const ui::TControl* c = pnlQuery->Controls(i);
    if (c->Visible()) bar = std::max(bar, c->Left() + c->Width());
  }
  const int left = static_cast<int>(footRoom_.Room().cy) + pnlGroupButtons->Height() + kLeast;
  const int right = pnlQuery->Height() + pnlBottom->Height() + kLeast;
  return SIZE{pnlLeft->Width() + bar + kMargin, std::max(left, right)};
}

}  // namespace addressbook
