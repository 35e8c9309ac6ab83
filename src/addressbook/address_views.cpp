// Views on the address page: the layout the grid holds always belongs to
// the view loadedView_ names, and is saved only under that name.
#include "addressbook/address_manage.h"
#include "addressbook/user_fields.h"
#include "addressbook/view_files.h"
#include "addressbook/view_manager.h"
#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/view_names.h"
#include "core/db/data_module.h"
#include "core/log/log_mgr.h"
#include "shared/routines/message_boxes.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

namespace {

using base::text::Decimal;

void LogView(const std::u16string& text) {
  if (core::gLogMgr) core::gLogMgr->WriteLog(10, u"view", text);
}

}  // namespace

void TfrmAddressManage::SaveLoadedLayout() {
  if (loadedView_.empty()) return;
  try {
    SaveViewFile(grdAddress->Columns(), ViewFileName(IniDir, loadedView_));
  } catch (const std::exception& e) {
    LogView(u"cannot save " + loadedView_ + core::addressbook::kLayoutExtension + u": " + base::text::FromUtf8(e.what()));
  }
}

void TfrmAddressManage::ShowView(const std::u16string& name) {
  SaveLoadedLayout();
  // The old default layout becomes the default view before that view is
  // first read: made up from the design columns instead, it would later be
  // saved over the copied layout.
  if (name == core::addressbook::kDefaultViewName) MigrateDefaultView(IniDir);
  const std::u16string file = ViewFileName(IniDir, name);
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  const TViewLoad result = LoadViewFile(cols, file);
  LogView(name + core::addressbook::kLayoutExtension);
  if (result == TViewLoad::Loaded) {
    loadedView_ = name;
  } else if (result == TViewLoad::Missing && name == core::addressbook::kDefaultViewName) {
    // No default layout yet: the design columns with the user fields' titles.
    cols.Clear();
    AddDesignColumns(cols);
    const TUserFields fields = ReadUserFields(*core::db::dmData->conData);
    for (const TUserField& f : fields) {
      const int c = cols.IndexOfField(f.FieldName);
      if (c < 0) continue;
      cols[c].Visible = f.Used;
      cols[c].Title.Caption = f.Caption;
    }
    cols.Changed();
    loadedView_ = name;
  } else {
    // The grid keeps its columns, which are no longer any view's: nothing
    // is saved until a view loads again.
    loadedView_.clear();
    shared::ShowError((result == TViewLoad::Missing ? L"视图文件不存在：" : L"视图文件无法读取：") + ToWide(file));
  }
  SelectView(name);
}

std::u16string TfrmAddressManage::BoundView(int groupId) const {
  base::text::TIniFile ini(std::filesystem::path(IniDir + core::addressbook::kViewBindingFile));
  return std::u16string(
      base::text::TrimBlanks(ini.ReadString(core::addressbook::kViewBindingSection, Decimal(groupId), u"")));
}

void TfrmAddressManage::BindView(int groupId, const std::u16string& name) {
  try {
    base::text::TIniFile ini(std::filesystem::path(IniDir + core::addressbook::kViewBindingFile));
    ini.WriteString(core::addressbook::kViewBindingSection, Decimal(groupId), name);
  } catch (const std::exception& e) {
    shared::ShowError(L"视图绑定保存失败：" + base::text::WideFromUtf8(e.what()));
  }
}

void TfrmAddressManage::SelectView(const std::u16string& name) {
  const std::wstring w = ToWide(name);
  int i = ccbView->IndexOf(w);
  if (i < 0 && name == core::addressbook::kDefaultViewName) {
    // The default view is always offered.
    std::vector<std::wstring> items{w};
    for (int k = 0; k < ccbView->Count(); ++k) items.push_back(ccbView->Item(k));
    ccbView->Clear();
    for (const std::wstring& item : items) ccbView->Add(item);
    i = 0;
  }
  if (i >= 0) ccbView->SetItemIndex(i);
}

std::vector<std::u16string> TfrmAddressManage::ViewNames() const {
  std::vector<std::u16string> names;
  for (int i = 0; i < ccbView->Count(); ++i) names.push_back(FromWide(ccbView->Item(i)));
  return names;
}

void TfrmAddressManage::ccbViewChange(base::TComponent*) {
  const int i = ccbView->ItemIndex();
  if (i < 0) return;
  const std::u16string name = FromWide(ccbView->Item(i));
  ShowView(name);
  const int id = SelectedGroupId();
  if (id >= 0 && loadedView_ == name) BindView(id, name);
}

void TfrmAddressManage::btnEditViewClick(base::TComponent*) {
  const int i = ccbView->ItemIndex();
  if (i < 0) return;
  const std::u16string name = FromWide(ccbView->Item(i));
  SaveLoadedLayout();
  if (!viewManager_) viewManager_ = ui::CreateForm<TfrmViewManager>(this);
  viewManager_->IniDir = IniDir;
  viewManager_->KnownViews = ViewNames();
  viewManager_->cbbViewName->Clear();
  for (int k = 0; k < ccbView->Count(); ++k) viewManager_->cbbViewName->Add(ccbView->Item(k));
  viewManager_->cbbViewName->SetItemIndex(i);
  viewManager_->cbbViewName->SetVisible(true);
  viewManager_->edtViewName->SetVisible(false);
  if (loadedView_ == name) {
    // The editor starts from what the grid shows now.
    viewManager_->grdAddress->Columns().SetLayout(grdAddress->Columns().Layout());
    viewManager_->FillFieldList();
    viewManager_->SetLoadedView(name);
  } else {
    viewManager_->LoadView(ViewFileName(IniDir, name));
  }
  RunModal(*viewManager_);
  // The editor wrote the file itself: read it back without saving over it.
  loadedView_.clear();
  ShowView(name);
}

void TfrmAddressManage::btnNewViewClick(base::TComponent*) {
  if (ccbView->ItemIndex() < 0 && ccbView->Count() > 0) ccbView->SetItemIndex(0);
  SaveLoadedLayout();
  if (!viewManager_) viewManager_ = ui::CreateForm<TfrmViewManager>(this);
  viewManager_->IniDir = IniDir;
  viewManager_->KnownViews = ViewNames();
  viewManager_->KnownViews.push_back(core::addressbook::kDefaultViewName);
  // A new view starts from the layout the grid shows.
  viewManager_->grdAddress->Columns().SetLayout(grdAddress->Columns().Layout());
  viewManager_->FillFieldList();
  viewManager_->SetLoadedView({});
  viewManager_->edtViewName->Clear();
  viewManager_->edtViewName->SetVisible(true);
  viewManager_->cbbViewName->SetVisible(false);
  if (RunModal(*viewManager_) == ui::mrOk) {
    const std::u16string name = viewManager_->SavedName();
    ccbView->Add(ToWide(name));
    ccbView->SetItemIndex(ccbView->Count() - 1);
    loadedView_.clear();
    ShowView(name);
    const int id = SelectedGroupId();
    if (id >= 0 && loadedView_ == name) BindView(id, name);
  }
  try {
    WriteViewList(IniDir, ViewNames());
  } catch (const std::exception& e) {
    shared::ShowError(L"视图列表保存失败：" + base::text::WideFromUtf8(e.what()));
  }
}

}  // namespace addressbook
