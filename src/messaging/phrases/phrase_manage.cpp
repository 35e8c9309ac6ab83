/*
 * Builds the phrase page's controls and menus in code and manages the phrase types and their
 * phrases in the database. Each type node carries the address of a TphraseTypeInfo owned by
 * typeInfos_, and SelectedTypeId reads the id back from it; the root carries none. Clicking a node
 * enables or disables the phrase area and reopens qryPhrase for that type. LoadPhraseTypeTree
 * rebuilds the tree, selects the last node and runs that click handler, so it is how the whole
 * page is refreshed after imports and new types. New type ids come from a sequence allocator given
 * the largest id already in the table.
 */
#include "messaging/phrases/phrase_manage.h"

#include <algorithm>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/params/params.h"
#include "core/phrases/phrase_store.h"
#include "core/sequence/sequence.h"
#include "core/workbook/xls_files.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/pagelayout/tree_side.h"
#include "shared/routines/input_dialog.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/routines/tree_text.h"
#include "ui/child_control.h"
#include "ui/dialogs/input_box.h"

namespace messaging {

using base::text::FromWide;
using base::text::ToWide;

// Two instances share this class: the main window's page and the modal picker; the destructor
// clears whichever pointer refers to the object being destroyed.
TfrmPhraseManage* frmPhraseManage = nullptr;
TfrmPhraseManage* frmPhrasePicker = nullptr;

TfrmPhraseManage::TfrmPhraseManage(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmPhraseManage");
  SetCaption(L"短语");
  SetBounds(0, 0, 760, 520);
  // The prompt and modal hooks get their defaults before any control exists, so every handler
  // finds them callable.
  AskText = [](const std::wstring& caption, const std::wstring& prompt, const std::wstring& value) {
    return ui::InputBox(caption, prompt, value);
  };
  AskPhrase = [](const std::wstring& caption, const std::wstring& prompt, const std::wstring& value, int maxLength) {
    return shared::InputText(caption, prompt, value, maxLength);
  };
  RunModal = [](ui::TCustomForm& form) { return form.ShowModal(); };
  // Files points at the owned default; if it is replaced, ownFiles_ still keeps the default alive
  // until the form goes.
  ownFiles_ = std::make_unique<core::workbook::TXlsWorkbookFiles>();
  Files = ownFiles_.get();
  // Controls and menus are built first and the form events attached last, so FormCreate finds both
  // queries and the tree already in place.
  BuildControls();
  BuildMenus();
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
  OnDestroy = [this](base::TComponent* s) { FormDestroy(s); };
}

TfrmPhraseManage::~TfrmPhraseManage() {
  // DoDestroy runs the OnDestroy handler while the members still exist; the type infos are
  // released only after it, since tree nodes hold raw addresses into them.
  DoDestroy();
  typeInfos_.clear();
  if (frmPhraseManage == this) frmPhraseManage = nullptr;
  if (frmPhrasePicker == this) frmPhrasePicker = nullptr;
}

void TfrmPhraseManage::BuildControls() {
  // NewTreeSide supplies the left column (the tree and its button row) and pnlMain; every other
  // control is placed inside pnlMain.
  const shared::TTreeSide side =
      shared::NewTreeSide(this, {L"pnlTypeButtons", L"trePhraseType", L"添加类型", L"删除类型"});
  pnlLeft = side.Left;
  pnlTypeButtons = side.Buttons;
  btnAddGroup = side.Add;
  btnDeletegroup = side.Delete;
  trePhraseType = side.Tree;
  pnlMain = side.Main;

  pnlBottom = ui::NewChild<ui::TPanel>(pnlMain, L"pnlBottom", this);
  pnlBottom->SetAlign(ui::TAlign::alBottom);
  pnlBottom->SetHeight(64);
  pnlBottom->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlBottom->SetCaption(L"");
  lblSelectAll = ui::NewChild<ui::TLabel>(pnlBottom, L"lblSelectAll", {6, 4, 260, 16}, L"Ctrl+A可选择表格中全部联系人", this);
  pnlButton1 = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlButton1", {0, 24, 300, 36}, L"", this);
  pnlButton1->SetBevelOuter(ui::TBevelCut::bvNone);
  btnNew = ui::NewChild<ui::TButton>(pnlButton1, L"btnNew", {6, 4, 90, 28}, L"新建短语", this);
  btnModify = ui::NewChild<ui::TButton>(pnlButton1, L"btnModify", {102, 4, 90, 28}, L"修改短语", this);
  btnDelete = ui::NewChild<ui::TButton>(pnlButton1, L"btnDelete", {198, 4, 90, 28}, L"删除短语", this);
  pnlButton2 = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlButton2", {300, 24, 200, 36}, L"", this);
  pnlButton2->SetBevelOuter(ui::TBevelCut::bvNone);
  btnExport = ui::NewChild<ui::TButton>(pnlButton2, L"btnExport", {6, 4, 90, 28}, L"导出短语", this);
  btnImport = ui::NewChild<ui::TButton>(pnlButton2, L"btnImport", {102, 4, 90, 28}, L"导入短语", this);
  // pnlShowModal overlaps pnlButton2's spot and starts hidden; grdPhraseDblClick uses its
  // visibility to tell the picker from the page.
  pnlShowModal = ui::NewChild<ui::TPanel>(pnlBottom, L"pnlShowModal", {300, 24, 220, 36}, L"", this);
  pnlShowModal->SetBevelOuter(ui::TBevelCut::bvNone);
  btnSelect = ui::NewChild<ui::TButton>(pnlShowModal, L"btnSelect", {6, 4, 100, 28}, L"选择短语", this);
  // PickPhrase tests for mrOk after the modal run, so btnSelect yields the current phrase and
  // BitBtn3's mrCancel yields none.
  btnSelect->ModalResult = ui::mrOk;
  BitBtn3 = ui::NewChild<ui::TButton>(pnlShowModal, L"BitBtn3", {112, 4, 80, 28}, L"取消", this);
  BitBtn3->ModalResult = ui::mrCancel;
  pnlShowModal->SetVisible(false);

  qryPhrase = new core::db::TADOQuery(this);
  qryPhrase->SetName(L"qryPhrase");
  qryTool = new core::db::TADOQuery(this);
  qryTool->SetName(L"qryTool");
  dsPhrase = new core::db::TDataSource(this);
  dsPhrase->SetName(L"dsPhrase");
  // The grid reads qryPhrase through dsPhrase, while exports run on the separate qryTool, so an
  // export does not move the grid's cursor.
  dsPhrase->SetDataSet(qryPhrase);
  dlgSaveFile = new ui::TSaveDialog(this);
  dlgSaveFile->SetName(L"dlgSaveFile");
  dlgSelectFile = new ui::TOpenDialog(this);
  dlgSelectFile->SetName(L"dlgSelectFile");

  grdPhrase = ui::NewChild<ui::TDBGrid>(pnlMain, L"grdPhrase", this);
  grdPhrase->SetAlign(ui::TAlign::alClient);
  grdPhrase->SetDataSource(dsPhrase);
  // Row select with multi-select lets Ctrl+A and Delete act on marked rows; the grid is read-only,
  // so every change goes through the buttons.
  grdPhrase->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                        ui::dgMultiSelect | ui::dgConfirmDelete | ui::dgTabs);
  grdPhrase->SetReadOnly(true);
  grdPhrase->Columns().Add(u"phrasetext", u"短语", 466);
  grdPhrase->Columns().Changed();
  grdPhrase->OnDrawColumnCell = [this](base::TComponent* s, const RECT& r, int col, dbgrid::TColumn& column,
                                       ui::TGridDrawState state) { grdPhraseDrawColumnCell(s, r, col, column, state); };
  grdPhrase->OnDblClick = [this](base::TComponent* s) { grdPhraseDblClick(s); };
  grdPhrase->OnKeyDown = [this](base::TComponent* s, WORD& key, ui::TShiftState shift) { grdPhraseKeyDown(s, key, shift); };

  trePhraseType->OnClick = [this](base::TComponent* s) { trePhraseTypeClick(s); };
  btnAddGroup->OnClick = [this](base::TComponent* s) { btnAddGroupClick(s); };
  btnDeletegroup->OnClick = [this](base::TComponent* s) { btnDeletegroupClick(s); };
  btnNew->OnClick = [this](base::TComponent* s) { btnNewClick(s); };
  btnModify->OnClick = [this](base::TComponent* s) { btnModifyClick(s); };
  btnDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  btnExport->OnClick = [this](base::TComponent* s) { btnExportClick(s); };
  btnImport->OnClick = [this](base::TComponent* s) { btnImportClick(s); };
}

void TfrmPhraseManage::BuildMenus() {
  pmExport = new ui::TPopupMenu(this);
  pmExport->SetName(L"pmExport");
  auto item = [this](const wchar_t* name, const wchar_t* caption) {
    auto* mi = new ui::TMenuItem(this);
    mi->SetName(name);
    mi->SetCaption(caption);
    pmExport->Items()->Add(mi);
    return mi;
  };
  miExportNull = item(L"miExportNull", L"导出格式");
  miExportTheGroup = item(L"miExportTheGroup", L"导出当前类型短语");
  miExportAll = item(L"miExportAll", L"导出所有所有短语");
  miExportNull->OnClick = [this](base::TComponent* s) { miExportNullClick(s); };
  miExportTheGroup->OnClick = [this](base::TComponent* s) { miExportTheGroupClick(s); };
  miExportAll->OnClick = [this](base::TComponent* s) { miExportAllClick(s); };
}

void TfrmPhraseManage::FormCreate(base::TComponent*) {
  // Both queries use the data module's connection, set before LoadPhraseTypeTree opens anything
  // through it.
  qryPhrase->SetConnection(core::db::dmData->conData);
  qryTool->SetConnection(core::db::dmData->conData);
  LoadPhraseTypeTree();
}

void TfrmPhraseManage::FormShow(base::TComponent*) { shared::SetupDBGrid(*grdPhrase); }

void TfrmPhraseManage::FormDestroy(base::TComponent*) { qryPhrase->Close(); }

void TfrmPhraseManage::ClearTree() {
  trePhraseType->Items().Clear();
  typeInfos_.clear();
  // RootNode is nulled together with the items, so FindOrAddPhraseType never walks a node that no
  // longer exists.
  RootNode = nullptr;
}

ui::TTreeNode* TfrmPhraseManage::AddTypeNode(int id, const std::wstring& name) {
  // Each info is held on the heap so its address stays fixed while typeInfos_ grows; the node
  // stores that address as its integer data.
  typeInfos_.push_back(std::make_unique<TphraseTypeInfo>(TphraseTypeInfo{id}));
  ui::TTreeNode* node =
      trePhraseType->Items().AddChildObject(RootNode, name, reinterpret_cast<std::intptr_t>(typeInfos_.back().get()));
  node->SetImageIndex(0);
  node->SetSelectedIndex(2);
  return node;
}

void TfrmPhraseManage::LoadPhraseTypeTree() {
  ClearTree();
  RootNode = trePhraseType->Items().AddChild(nullptr, L"短语分类");
  RootNode->SetImageIndex(1);
  RootNode->SetSelectedIndex(1);
  // last starts at the root, so with no types the root ends up selected and the click handler
  // disables the phrase area; otherwise the last type read is selected and its phrases load.
  ui::TTreeNode* last = RootNode;
  for (const core::phrases::TPhraseTypeRow& type : core::phrases::ReadPhraseTypes(*core::db::dmData->conData))
    last = AddTypeNode(type.Id, ToWide(type.Name));
  RootNode->Expand();
  trePhraseType->SetSelected(last);
  trePhraseTypeClick(trePhraseType);
}

std::optional<int> TfrmPhraseManage::SelectedTypeId() const {
  ui::TTreeNode* node = trePhraseType->Selected();
  // A node with null Data is treated like the root and yields no id.
  if (!node || node == RootNode || !node->Data) return std::nullopt;
  return reinterpret_cast<const TphraseTypeInfo*>(node->Data)->id;
}

void TfrmPhraseManage::LoadPhrases() {
  const std::optional<int> id = SelectedTypeId();
  qryPhrase->Close();
  // Marks refer to rows of the closed query, so they are cleared on every reload; with no type the
  // query just stays closed.
  grdPhrase->SelectedRows().Clear();
  if (!id) return;
  core::phrases::OpenPhrases(*qryPhrase, *id);
  shared::SetupDBGrid(*grdPhrase);
}

void TfrmPhraseManage::SetPhraseAreaEnabled(bool enabled) {
  grdPhrase->SetEnabled(enabled);
  pnlButton1->SetEnabled(enabled);
  pnlButton2->SetEnabled(enabled);
  // btnDeletegroup follows too, since deleting a type needs a selected type.
  for (ui::TButton* b : {btnNew, btnModify, btnDelete, btnExport, btnImport}) b->SetEnabled(enabled);
  btnDeletegroup->SetEnabled(enabled);
}

void TfrmPhraseManage::trePhraseTypeClick(base::TComponent*) {
  if (SelectedTypeId()) {
    SetPhraseAreaEnabled(true);
    LoadPhrases();
  } else {
    SetPhraseAreaEnabled(false);
    qryPhrase->Close();
  }
}

int TfrmPhraseManage::InsertNewType(const std::wstring& name) {
  // The largest id in the table keeps a lost counter from handing out a used id.
  core::db::TADOConnection& data = *core::db::dmData->conData;
  base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
  const int id = core::AllocateSequenceId(core::gParam, config, core::TSequenceKind::PhraseType,
                                          core::phrases::LargestPhraseTypeId(data));
  // The id is allocated before the row is written; if the insert throws, the exception reaches the
  // caller and no node is added.
  core::phrases::InsertPhraseType(data, id, FromWide(name));
  return id;
}

void TfrmPhraseManage::btnAddGroupClick(base::TComponent*) {
  std::wstring name = AskText(L"添加短语类型", L"请输入短语类型名称", L"");
  // Asked once more; the second answer is taken as it stands.
  if (!shared::IsTreeTextUnique(*trePhraseType, name))
    name = AskText(L"添加短语类型", L"短语类型名称重复，请重新输入短语类型名称", name);
  // A blank name, from the first ask or the second, adds nothing.
  if (base::text::TrimBlanks(FromWide(name)).empty()) return;
  try {
    const int id = InsertNewType(name);
    // The node is added in place instead of rebuilding the tree, so the current selection and the
    // grid stay as they were.
    AddTypeNode(id, name);
    RootNode->Expand();
  } catch (const std::exception& e) {
    shared::ShowError(L"添加短语类型失败：" + base::text::WideFromUtf8(e.what()));
  }
}

int TfrmPhraseManage::FindOrAddPhraseType(const std::wstring& Name) {
  if (RootNode)
    for (int i = 0; i < RootNode->Count(); ++i) {
      ui::TTreeNode* node = RootNode->Item(i);
      if (node->Text() == Name && node->Data) return reinterpret_cast<const TphraseTypeInfo*>(node->Data)->id;
    }
  const int id = InsertNewType(Name);
  // The new type is the last one: rows after this without a type go to it.
  LoadPhraseTypeTree();
  return id;
}

void TfrmPhraseManage::btnDeletegroupClick(base::TComponent*) {
  ui::TTreeNode* node = trePhraseType->Selected();
  const std::optional<int> id = SelectedTypeId();
  // The query must be open as well, so this needs a type whose phrases are loaded.
  if (!id || !qryPhrase->Active()) return;
  core::db::TADOConnection& data = *core::db::dmData->conData;
  try {
    // The count comes from the table rather than the grid, and a type with any phrase is refused;
    // the count, the confirm and the delete share one try, so each database error is reported the
    // same way.
    if (core::phrases::CountPhrases(data, *id) > 0) {
      shared::ShowWarning(L"“" + node->Text() + L"”该短语类型下存在短语，不能删除该类型！");
      return;
    }
    // Any answer other than 6 leaves the type in place.
    if (shared::ShowConfirm(L"您真的要删除该短语组吗？") != 6) return;
    core::phrases::DeletePhraseType(data, *id);
  } catch (const std::exception& e) {
    shared::ShowError(L"删除短语类型失败：" + base::text::WideFromUtf8(e.what()));
    return;
  }
  // The info's address is read before Delete frees the node; erasing it afterwards releases the
  // TphraseTypeInfo once no node refers to it.
  const auto* info = reinterpret_cast<const TphraseTypeInfo*>(node->Data);
  node->Delete();
  std::erase_if(typeInfos_, [info](const std::unique_ptr<TphraseTypeInfo>& held) { return held.get() == info; });
  // The tree now has another selection or none, and the click handler reloads or disables the
  // phrase area to match.
  trePhraseTypeClick(trePhraseType);
  shared::ShowInfo(L"短语组已经删除！");
}

}  // namespace messaging

namespace messaging {

void TfrmPhraseManage::SetFootRoom(SIZE room) { footRoom_.Apply(*this, room); }

void TfrmPhraseManage::AlignControls(RECT& rect) {
  footRoom_.AlignBeside(*this, *pnlLeft, [&] { ui::TForm::AlignControls(rect); });
}

// Width is the left column plus the rightmost visible edge in pnlBottom plus 6: with pnlButton2
// ending at 500 and a 150-wide column that gives 656. Height is the larger of foot room plus type
// buttons plus 120 and pnlBottom's 64 plus 120, i.e. at least 184.
SIZE TfrmPhraseManage::MinClientSize() {
  // The button rows whole beside the type column; some types and some phrases.
  constexpr int kMargin = 6, kLeast = 120;
  int buttons = 0;
  for (int i = 0; i < pnlBottom->ControlCount(); ++i) {
    const ui::TControl* c = pnlBottom->Controls(i);
    if (c->Visible()) buttons = std::max(buttons, c->Left() + c->Width());
  }
  const int left = static_cast<int>(footRoom_.Room().cy) + pnlTypeButtons->Height() + kLeast;
  const int right = pnlBottom->Height() + kLeast;
  return SIZE{pnlLeft->Width() + buttons + kMargin, std::max(left, right)};
}

}  // namespace messaging
