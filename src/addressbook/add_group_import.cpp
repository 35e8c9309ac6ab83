/*
 * A dialog in which the user checks address-book groups and then reads back their ids. FormCreate
 * fills two lists in step: the visible check list with group names, and a hidden list box at the
 * same place with each id as text, so index i means the same group in both. The three speed
 * buttons check all, none, or invert each box. OK and Cancel close the dialog through their modal
 * results. CheckedGroupIds turns the checked indexes back into ids, so it depends on FormCreate
 * having filled both lists.
 */
#include "addressbook/add_group_import.h"

#include <string>

#include "base/text/encoding.h"
#include "core/addressbook/group_store.h"
#include "core/db/data_module.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace addressbook {

using base::text::ToWide;

TfrmAddGroupImport::TfrmAddGroupImport(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmAddGroupImport");
  SetCaption(L"地址簿组导入");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 300, 360);
  lstAddGroupID = ui::NewChild<ui::TListBox>(this, L"lstAddGroupID", {12, 12, 180, 290});
  // The id list sits hidden under the check list; it only stores ids by index.
  lstAddGroupID->SetVisible(false);
  chkAddressGroup = ui::NewChild<ui::TCheckListBox>(this, L"chkAddressGroup", {12, 12, 180, 290});
  btnXor = ui::NewChild<ui::TSpeedButton>(this, L"btnXor", {204, 12, 70, 24}, L"反选");
  btnNo = ui::NewChild<ui::TSpeedButton>(this, L"btnNo", {204, 42, 70, 24}, L"全不选");
  btnAll = ui::NewChild<ui::TSpeedButton>(this, L"btnAll", {204, 72, 70, 24}, L"全选");
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {204, 240, 70, 26}, L"确定");
  btnOk->ModalResult = ui::mrOk;
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {204, 274, 70, 26}, L"取消");
  btnCancel->ModalResult = ui::mrCancel;
  // The query is owned by the form and gets its connection in FormCreate.
  qryTool = new core::db::TADOQuery(this);
  btnXor->OnClick = [this](base::TComponent* s) { btnXorClick(s); };
  btnNo->OnClick = [this](base::TComponent* s) { btnNoClick(s); };
  btnAll->OnClick = [this](base::TComponent* s) { btnAllClick(s); };
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
}

void TfrmAddGroupImport::FormCreate(base::TComponent*) {
  qryTool->SetConnection(core::db::dmData->conData);
  // Each group adds one entry to each list, which keeps the two indexes aligned.
  for (const core::addressbook::TGroupRow& group : core::addressbook::ReadGroups(*core::db::dmData->conData)) {
    lstAddGroupID->Add(std::to_wstring(group.Id));
    chkAddressGroup->Add(ToWide(group.Name));
  }
}

void TfrmAddGroupImport::btnAllClick(base::TComponent*) {
  for (int i = 0; i < chkAddressGroup->Count(); ++i) chkAddressGroup->SetChecked(i, true);
}

void TfrmAddGroupImport::btnNoClick(base::TComponent*) {
  for (int i = 0; i < chkAddressGroup->Count(); ++i) chkAddressGroup->SetChecked(i, false);
}

void TfrmAddGroupImport::btnXorClick(base::TComponent*) {
  for (int i = 0; i < chkAddressGroup->Count(); ++i) chkAddressGroup->SetChecked(i, !chkAddressGroup->Checked(i));
}

std::vector<int> TfrmAddGroupImport::CheckedGroupIds() const {
  std::vector<int> ids;
  for (int i = 0; i < chkAddressGroup->Count(); ++i)
    if (chkAddressGroup->Checked(i)) ids.push_back(std::stoi(lstAddGroupID->Item(i)));
  return ids;
}

}  // namespace addressbook
