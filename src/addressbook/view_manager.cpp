/*
 * Implements the view editor dialog. A hidden grid holds the column layout being edited, and the
 * check list mirrors its columns one line per column; up and down moves reorder the grid's columns
 * and refill the list. Choosing a view in the combo box loads its layout file. OK copies the check
 * marks into the columns, gives them one colour and saves them under the typed new name or the
 * last successfully loaded view. The query gets a connection only in FormCreate, and only when the
 * shared data module and its connection exist.
 */
#include "addressbook/view_manager.h"

#include "addressbook/view_files.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/contact_store.h"
#include "core/addressbook/view_names.h"
#include "core/db/data_module.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

namespace {

// One design-time column: the dataset field, the title caption and the width in pixels.
struct TDesignColumn {
  const char16_t* field;
  const char16_t* title;
  int width;
};

// The address grid's columns before any view is loaded.
constexpr TDesignColumn kDesignColumns[] = {
    {u"name", u"姓名", 77},          {u"mobile", u"手机号", 79},     {u"sex", u"性别", 64},
    {u"birthday", u"生日", 84},      {u"fposition", u"职位", 103},   {u"company", u"所在单位", 64},
    {u"address", u"地址", 64},       {u"postcode", u"邮政编码", 64}, {u"txtuserdef1", u"txtuserdef1", 91},
    {u"txtuserdef2", u"txtuserdef2", 98}, {u"txtuserdef3", u"txtuserdef3", 94},
    {u"txtuserdef4", u"txtuserdef4", 93}, {u"txtuserdef5", u"txtuserdef5", 108},
};

}  // namespace

void AddDesignColumns(dbgrid::TDBGridColumns& columns) {
  for (const TDesignColumn& d : kDesignColumns) {
    // Columns are appended to whatever the grid already has; Changed is called once, after all of
    // them are added.
    dbgrid::TColumn& c = columns.Add(d.field, d.title, d.width);
    c.Title.Alignment = dbgrid::TAlignment::taCenter;
  }
  columns.Changed();
}

TfrmViewManager::TfrmViewManager(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmViewManager");
  SetCaption(L"视图定义");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 368, 414);
  lblViewName = ui::NewChild<ui::TLabel>(this, L"lblViewName", {12, 16, 70, 16}, L"视图名称：");
  // The edit and the combo box share one position; NewMode reads the edit's visibility, so that
  // decides whether OK creates a view or changes the loaded one.
  edtViewName = ui::NewChild<ui::TEdit>(this, L"edtViewName", {84, 12, 170, 22});
  cbbViewName = ui::NewChild<ui::TComboBox>(this, L"cbbViewName", {84, 12, 170, 22});
  cbbViewName->SetStyle(ui::TComboBoxStyle::csDropDownList);
  btnNewPost = ui::NewChild<ui::TButton>(this, L"btnNewPost", {264, 10, 84, 26}, L"保存更改");
  lblFields = ui::NewChild<ui::TLabel>(this, L"lblFields", {12, 48, 330, 16}, L"字段显示（打勾时可见）及顺序排列：");
  chkField = ui::NewChild<ui::TCheckListBox>(this, L"chkField", {12, 68, 240, 300});
  btnUp = ui::NewChild<ui::TButton>(this, L"btnUp", {264, 120, 84, 26}, L"上移");
  btnDown = ui::NewChild<ui::TButton>(this, L"btnDown", {264, 160, 84, 26}, L"下移");
  // The grid is never shown; it only holds the columns being edited and gives them a data source.
  grdAddress = ui::NewChild<ui::TDBGrid>(this, L"grdAddress", {0, 0, 10, 10});
  grdAddress->SetVisible(false);
  qryAddress = new core::db::TADOQuery(this);
  qryAddress->SetName(L"qryAddress");
  dsAddress = new core::db::TDataSource(this);
  dsAddress->SetDataSet(qryAddress);
  grdAddress->SetDataSource(dsAddress);
  AddDesignColumns(grdAddress->Columns());

  btnUp->OnClick = [this](base::TComponent* s) { btnUpClick(s); };
  btnDown->OnClick = [this](base::TComponent* s) { btnDownClick(s); };
  chkField->OnClick = [this](base::TComponent* s) { chkFieldClick(s); };
  btnNewPost->OnClick = [this](base::TComponent* s) { btnNewPostClick(s); };
  cbbViewName->OnChange = [this](base::TComponent* s) { cbbViewNameChange(s); };
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
}

void TfrmViewManager::FormCreate(base::TComponent*) {
  if (core::db::dmData && core::db::dmData->conData) {
    qryAddress->SetConnection(core::db::dmData->conData);
    core::addressbook::OpenContactColumns(*qryAddress);
  }
}

bool TfrmViewManager::LoadView(const std::u16string& fileName) {
  const TViewLoad result = LoadViewFile(grdAddress->Columns(), fileName);
  // The list is refilled even on failure, from the columns the grid still has; loadedView_ is then
  // cleared, so OK in change mode refuses to save.
  FillFieldList();
  if (result != TViewLoad::Loaded) {
    loadedView_.clear();
    if (result == TViewLoad::Unreadable) shared::ShowError(L"视图文件无法读取：" + ToWide(fileName));
    else shared::ShowError(L"视图文件不存在：" + ToWide(fileName));
    return false;
  }
  // The name is the file name without the folder and the extension.
  std::u16string name = fileName.substr(IniDir.size());
  // This relies on fileName being built by ViewFileName: with an IniDir of 10 characters, a
  // 20-character file name and a 4-character extension, substr keeps 10 characters and resize
  // keeps the first 6 of them.
  name.resize(name.size() - std::u16string(core::addressbook::kLayoutExtension).size());
  loadedView_ = name;
  return true;
}

void TfrmViewManager::FillFieldList() {
  chkField->Clear();
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  // Line i of the list is column i, captioned with its title and checked when the column is
  // visible. Refilling loses the selection, so both move buttons start disabled.
  for (int i = 0; i < cols.Count(); ++i) {
    chkField->Add(ToWide(cols[i].Title.Caption));
    chkField->SetChecked(i, cols[i].Visible);
  }
  btnUp->SetEnabled(false);
  btnDown->SetEnabled(false);
}

void TfrmViewManager::chkFieldClick(base::TComponent*) {
  const int i = chkField->ItemIndex();
  // Up needs a line above and down a line below. With no selection ItemIndex is -1 and both stay
  // off; with 13 lines, index 12 enables only Up.
  btnUp->SetEnabled(i >= 1);
  btnDown->SetEnabled(i >= 0 && i < chkField->Count() - 1);
}

void TfrmViewManager::MoveLine(int step) {
  const int i = chkField->ItemIndex();
  const int j = i + step;
  // Nothing happens when no line is selected or the move would pass either end.
  if (i < 0 || j < 0 || j >= chkField->Count()) return;
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  // The check marks the user set so far go into the columns first, so that
  // refilling the list keeps them.
  for (int k = 0; k < chkField->Count() && k < cols.Count(); ++k) cols[k].Visible = chkField->Checked(k);
  cols.Move(i, j);
  FillFieldList();
  // The list was rebuilt, so the selection is put back on the moved line, and the buttons are
  // reset for its new place.
  chkField->SetItemIndex(j);
  chkFieldClick(chkField);
}

void TfrmViewManager::btnUpClick(base::TComponent*) { MoveLine(-1); }
void TfrmViewManager::btnDownClick(base::TComponent*) { MoveLine(1); }

void TfrmViewManager::cbbViewNameChange(base::TComponent*) {
  const int i = cbbViewName->ItemIndex();
  if (i < 0) return;
  // The chosen item is used unchanged as the view name; a failed load shows its own error.
  LoadView(ViewFileName(IniDir, FromWide(cbbViewName->Item(i))));
}

void TfrmViewManager::btnNewPostClick(base::TComponent*) {
  std::u16string name;
  if (NewMode()) {
    // Blanks are trimmed before the check, so a name with surrounding spaces counts the same as
    // the bare name.
    name = base::text::TrimBlanks(FromWide(edtViewName->Text()));
    std::vector<std::u16string> taken = ReadViewList(IniDir);
    // Both the names in the view list file and those the caller put in KnownViews count as taken.
    taken.insert(taken.end(), KnownViews.begin(), KnownViews.end());
    const std::u16string problem = core::addressbook::NewViewNameProblem(name, taken);
    if (!problem.empty()) {
      shared::ShowWarning(ToWide(problem));
      return;
    }
  } else {
    // A change is saved only under the view whose layout was loaded.
    if (loadedView_.empty()) {
      shared::ShowWarning(ToWide(core::addressbook::kViewNameMissing));
      return;
    }
    name = loadedView_;
  }
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  // Line i stands for column i: two columns with one title keep their own marks.
  for (int line = 0; line < chkField->Count() && line < cols.Count(); ++line) cols[line].Visible = chkField->Checked(line);
  // Every column gets the window colour before saving, so a colour from the loaded layout is not
  // kept.
  for (int c = 0; c < cols.Count(); ++c) cols[c].Color = dbgrid::kColumnWindowColor;
  cols.Changed();
  try {
    // Only std::exception is caught; on failure the dialog stays open and savedName_ keeps its old
    // value.
    SaveViewFile(cols, ViewFileName(IniDir, name));
  } catch (const std::exception& e) {
    shared::ShowError(L"视图保存失败：" + base::text::WideFromUtf8(e.what()));
    return;
  }
  // savedName_ and ModalResult are set only after the file is written, so after mrOk SavedName
  // names a file that was saved.
  savedName_ = name;
  ModalResult = ui::mrOk;
}

}  // namespace addressbook
