// The contact side of the address page: listing and searching, new, modify
// and delete, move and copy to groups, and handing numbers to the compose page.
#include <algorithm>

#include "addressbook/address_manage.h"
#include "addressbook/compose_roads.h"
#include "addressbook/new_customer.h"
#include "addressbook/user_fields.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "core/addressbook/contact_moves.h"
#include "core/addressbook/contact_store.h"
#include "core/addressbook/group_tokens.h"
#include "core/addressbook/view_names.h"
#include "core/carrier/carrier.h"
#include "core/db/data_module.h"
#include "messaging/send_sms.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/message_boxes.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

// The current layout is saved before the query closes and another view may be shown. The contacts
// are then opened for the selected group with the search settings, and the grid is set up.
void TfrmAddressManage::RefreshContacts() {
  SaveLoadedLayout();
  qryAddress->Close();
  const int id = SelectedGroupId();
  // A negative id, meaning the root or no group, and a group with no bound view both fall back to
  // the default view.
  std::u16string view = id >= 0 ? BoundView(id) : std::u16string();
  if (view.empty()) view = core::addressbook::kDefaultViewName;
  ShowView(view);

  // The field comes only from the list of fields, the operator only from the
  // list of operators; the store binds the value.
  const int fieldIndex = cbbQueryField->ItemIndex();
  // cbbQueryFieldName runs parallel to cbbQueryField. An index outside it, such as -1 when nothing
  // is chosen, searches by mobile.
  const std::u16string field =
      fieldIndex >= 0 && fieldIndex < cbbQueryFieldName->Count() ? FromWide(cbbQueryFieldName->Item(fieldIndex)) : u"mobile";
  core::addressbook::OpenContacts(*qryAddress, {id, field, cbbQueryType->ItemIndex(), FromWide(edtQuery->Text())});
  shared::SetupDBGrid(*grdAddress);
  // The resize option is added on top of whatever options SetupDBGrid leaves.
  grdAddress->SetOptions(grdAddress->Options() | ui::dgColumnResize);
}

void TfrmAddressManage::btnGroupQueryClick(base::TComponent*) {
  // With the root selected (after "全库查询") the search runs over the whole book.
  if (!treAddressGroup->Selected()) {
    shared::ShowWarning(L"您没有选中通讯录组！");
    return;
  }
  RefreshContacts();
}

void TfrmAddressManage::btnAllQueryClick(base::TComponent*) {
  // The whole book: the root, with the contact area left enabled.
  const std::wstring typed = edtQuery->Text();
  treAddressGroup->SetSelected(RootNode);
  edtQuery->SetText(typed);
  SetContactAreaEnabled(true);
  // The root cannot be deleted as a group.
  btnDeletegroup->SetEnabled(false);
  RefreshContacts();
}

bool TfrmAddressManage::HasCurrentRow() const {
  // The query must be open and non-empty, not past the end, and positioned on a positive record
  // number.
  return qryAddress->Active() && !qryAddress->IsEmpty() && !qryAddress->Eof() && qryAddress->RecNo() > 0;
}

TfrmNewcustomer* TfrmAddressManage::NewCustomerDialog() {
  // The dialog is created once, owned by this form, and reused. Its modal runs go through this
  // form's RunModal.
  if (!newCustomer_) {
    newCustomer_ = ui::CreateForm<TfrmNewcustomer>(this);
    newCustomer_->RunModal = [this](ui::TCustomForm& f) { return RunModal(f); };
  }
  return newCustomer_;
}

void TfrmAddressManage::btnNewClick(base::TComponent*) {
  const int id = SelectedGroupId();
  // The root or no selection gives a negative id, and a new contact needs a real group.
  if (id < 0) {
    shared::ShowWarning(L"您没有选中通讯录组！");
    return;
  }
  TfrmNewcustomer* d = NewCustomerDialog();
  d->lblGroupName->SetCaption(treAddressGroup->Selected()->Text());
  // Tag carries the group id of the new contact to the dialog.
  d->lblGroupName->Tag = id;
  d->SetAddMode(true);
  // The cast to long long drops the time of day, and 8000 days are taken off today. The unchecked
  // picker then starts at that default.
  d->datbirthday->SetDate(static_cast<double>(static_cast<long long>(base::text::NowLocal())) - 8000);
  d->datbirthday->SetChecked(false);
  d->cbbSex->SetItemIndex(-1);
  for (ui::TEdit* e : {d->edtName, d->edtMobile, d->edtPosition, d->edtcompany, d->edtAddress}) e->Clear();
  for (ui::TEdit* e : d->UserDefEdits) e->Clear();
  // The result is not checked; the listing is read again whatever the dialog returned.
  RunModal(*d);
  RefreshContacts();
  ApplyUserDefFields(false);
}

void TfrmAddressManage::btnModifyClick(base::TComponent*) {
  if (!HasCurrentRow()) {
    shared::ShowError(L"当前组内没有联系人，无法执行此操作！");
    return;
  }
  TfrmNewcustomer* d = NewCustomerDialog();
  ui::TTreeNode* node = treAddressGroup->Selected();
  d->lblGroupName->SetCaption(node ? node->Text() : L"");
  // With the root selected the id is negative, and the Tag keeps its earlier value.
  if (SelectedGroupId() >= 0) d->lblGroupName->Tag = SelectedGroupId();
  d->SetAddMode(false);
  auto text = [this](const char16_t* f) { return ToWide(qryAddress->FieldByName(f).AsString()); };
  d->edtName->SetText(text(u"name"));
  d->edtMobile->SetText(text(u"mobile"));
  d->edtPosition->SetText(text(u"fposition"));
  d->edtAddress->SetText(text(u"address"));
  d->edtcompany->SetText(text(u"company"));
  // The five user-defined fields fill the dialog's five extra edits by index.
  for (int i = 0; i < 5; ++i) d->UserDefEdits[i]->SetText(text(UserFieldName(i).c_str()));
  const std::wstring sex = text(u"sex");
  // 男 maps to index 0, 女 to 1, and anything else to no selection.
  d->cbbSex->SetItemIndex(sex == L"男" ? 0 : sex == L"女" ? 1 : -1);
  const core::db::TField& birthday = qryAddress->FieldByName(u"birthday");
  // A null or empty birthday leaves the picker unchecked.
  if (!birthday.IsNull() && !birthday.AsString().empty()) {
    d->datbirthday->SetDate(birthday.AsDateTime());
    d->datbirthday->SetChecked(true);
  } else {
    d->datbirthday->SetChecked(false);
  }
  // Only OK writes back; any other result leaves the row as it was.
  if (RunModal(*d) != ui::mrOk) return;
  WriteEditedContact(*d);
  ApplyUserDefFields(false);
}

void TfrmAddressManage::WriteEditedContact(TfrmNewcustomer& d) {
  try {
    // This edits the current row of qryAddress, which must still be the row the dialog was filled
    // from.
    qryAddress->Edit();
    auto set = [this](const char16_t* f, const std::wstring& v) { qryAddress->FieldByName(f).SetAsString(FromWide(v)); };
    set(u"name", d.edtName->Text());
    set(u"sex", d.cbbSex->ItemIndex() < 0 ? L"" : d.cbbSex->Item(d.cbbSex->ItemIndex()));
    set(u"mobile", ToWide(base::text::TrimBlanks(FromWide(d.edtMobile->Text()))));
    set(u"fposition", d.edtPosition->Text());
    set(u"address", d.edtAddress->Text());
    set(u"company", d.edtcompany->Text());
    // The dialog has no postcode: the stored one stays.
    if (d.datbirthday->Checked())
      qryAddress->FieldByName(u"birthday").SetAsDateTime(static_cast<double>(static_cast<long long>(d.datbirthday->Date())));
    else
      qryAddress->FieldByName(u"birthday").Clear();
    for (int i = 0; i < 5; ++i) set(UserFieldName(i).c_str(), d.UserDefEdits[i]->Text());
    // On any failure the edit is cancelled if the dataset is still in edit mode, so it is not left
    // half-changed.
    qryAddress->Post();
  } catch (const std::exception& e) {
    if (qryAddress->State() == core::db::TDataSetState::dsEdit) qryAddress->Cancel();
    shared::ShowError(L"修改失败，错误信息是：" + base::text::WideFromUtf8(e.what()));
  }
}

void TfrmAddressManage::btnDeleteClick(base::TComponent*) {
  if (!HasCurrentRow()) {
    shared::ShowError(L"当前组内没有联系人，无法执行此操作！");
    return;
  }
  // Any answer other than 6 deletes nothing and only reads the listing again.
  if (shared::ShowConfirm(L"真的要删除选中的联系人吗？") != 6) {
    RefreshContacts();
    return;
  }
  // The store takes the group off each marked contact (or deletes it) in
  // one transaction; the listing is read again afterwards.
  try {
    const std::vector<core::addressbook::TListedContact> marked =
        core::addressbook::MarkedContacts(*qryAddress, grdAddress->SelectedRows().All());
    grdAddress->SelectedRows().Clear();
    // The selected group id is passed on and is negative when the root is selected.
    core::addressbook::RemoveContacts(*core::db::dmData->conData, marked, SelectedGroupId());
  } catch (const std::exception& e) {
    shared::ShowError(L"删除失败，错误信息是：" + base::text::WideFromUtf8(e.what()));
  }
  RefreshContacts();
}

bool TfrmAddressManage::ChangeSelectedGroups(
    const std::function<void(core::db::TADOConnection&, const std::vector<core::addressbook::TListedContact>&)>& change) {
  // With no open listing nothing is changed and false is returned.
  if (!qryAddress->Active()) return false;
  try {
    // On failure the error is shown and the listing read again. On success, refreshing is left to
    // the caller: MoveSelectedTo refreshes, CopySelectedTo does not.
    change(*core::db::dmData->conData, core::addressbook::MarkedContacts(*qryAddress, grdAddress->SelectedRows().All()));
    return true;
  } catch (const std::exception& e) {
    shared::ShowError(L"操作失败，错误信息是：" + base::text::WideFromUtf8(e.what()));
    RefreshContacts();
    return false;
  }
}

void TfrmAddressManage::MoveSelectedTo(int to) {
  const int from = SelectedGroupId();
  // Nothing is moved out of the root, or into the group the contacts are already in.
  if (from < 0 || from == to) return;
  ChangeSelectedGroups([from, to](core::db::TADOConnection& book, const std::vector<core::addressbook::TListedContact>& marked) {
    core::addressbook::MoveContacts(book, marked, from, to);
  });
  // This refresh also runs after a failed change, which has already refreshed once.
  RefreshContacts();
}

void TfrmAddressManage::CopySelectedTo(int to) {
  ChangeSelectedGroups([to](core::db::TADOConnection& book, const std::vector<core::addressbook::TListedContact>& marked) {
    core::addressbook::CopyContacts(book, marked, to);
  });
}

// Each menu item's Tag holds its target group id.
void TfrmAddressManage::MoveToGroupClick(base::TComponent* Sender) { MoveSelectedTo(static_cast<int>(Sender->Tag)); }
void TfrmAddressManage::CopyToGroupClick(base::TComponent* Sender) { CopySelectedTo(static_cast<int>(Sender->Tag)); }

void TfrmAddressManage::pmAddressPopup(base::TComponent*) {
  // Modify is offered only when at most one row is selected.
  mniModify->SetEnabled(grdAddress->SelectedRows().Count() <= 1);
  const int id = SelectedGroupId();
  // Moving needs a real source group and a different target. Copying only excludes the current
  // group, so from the root every group is a target.
  for (int i = 0; i < mnuMove->Count(); ++i) mnuMove->Items(i)->SetEnabled(id >= 0 && mnuMove->Items(i)->Tag != id);
  for (int i = 0; i < mnuCopy->Count(); ++i) mnuCopy->Items(i)->SetEnabled(mnuCopy->Items(i)->Tag != id);
}

void TfrmAddressManage::GridKeyDown(WORD& key, ui::TShiftState shift) {
  // In the picker Enter on the rows takes the selected contacts.
  if (key == VK_RETURN && pnlShowModal->Visible()) {
    // Setting key to 0 consumes Enter so the grid does not act on it as well.
    key = 0;
    btnOkClick(this);
    return;
  }
  // Only plain Ctrl+A selects all, not Ctrl+A with Shift or Alt.
  if (key == 'A' && (shift & (ui::ssCtrl | ui::ssShift | ui::ssAlt)) == ui::ssCtrl && qryAddress->Active()) {
    grdAddress->SelectedRows().SelectAll();
    key = 0;
  }
}

void TfrmAddressManage::grdAddressTitleClick(dbgrid::TColumn& Column) {
  if (!qryAddress->Active()) return;
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  for (int i = 0; i < cols.Count(); ++i) {
    // Every title is reset first, so only the sorted column stays marked.
    cols[i].Title.FontColorSet = false;
    cols[i].Title.Bold = false;
  }
  const std::u16string field = Column.FieldName;
  constexpr dbgrid::TColumnColor kBlue = 0x00FF0000, kRed = 0x000000FF;
  // The sort toggles: the same field sorted ascending becomes descending in blue. Any other state,
  // including another field or no sort, becomes ascending in red.
  if (qryAddress->Sort() == field + u" ASC") {
    qryAddress->SetSort(field + u" DESC");
    Column.Title.FontColor = kBlue;
  } else {
    qryAddress->SetSort(field + u" ASC");
    Column.Title.FontColor = kRed;
  }
  Column.Title.FontColorSet = true;
  Column.Title.Bold = true;
  // Changed makes the grid take up the new title settings.
  cols.Changed();
}

std::vector<std::wstring> TfrmAddressManage::SelectedMobiles() {
  std::vector<std::wstring> out;
  core::db::TField& mobile = qryAddress->FieldByName(u"mobile");
  // The current position is kept and restored after the walk. DisableControls stops the grid from
  // following each GotoBookmark.
  const core::db::TBookmark here = qryAddress->GetBookmark();
  qryAddress->DisableControls();
  for (const core::db::TBookmark& b : grdAddress->SelectedRows().All()) {
    // Bookmarks that are no longer valid are skipped, and numbers that fail IsValidPhoneNumber are
    // dropped.
    if (!qryAddress->BookmarkValid(b)) continue;
    qryAddress->GotoBookmark(b);
    const std::u16string m = mobile.AsString();
    if (core::IsValidPhoneNumber(m)) out.push_back(ToWide(m));
  }
  if (qryAddress->BookmarkValid(here)) qryAddress->GotoBookmark(here);
  qryAddress->EnableControls();
  return out;
}

void TfrmAddressManage::SendNumbers(const std::vector<std::wstring>& mobiles) {
  // Without the callback, or when it returns no page, the numbers are not handed on.
  if (!ShowComposePage) return;
  messaging::TfrmSendSMS* compose = ShowComposePage();
  if (compose) compose->AddMobilesToList(mobiles);
}

std::vector<std::wstring> TfrmAddressManage::PickedMobiles() {
  // The whole group needs a group; without one the selected rows count.
  const int id = SelectedGroupId();
  // SelectMode 1 with a real group takes the whole group; otherwise the selected rows are used.
  if (SelectMode == 1 && id >= 0) return GroupMobiles({id});
  if (qryAddress->Active()) return SelectedMobiles();
  return {};
}

void TfrmAddressManage::N5Click(base::TComponent*) {
  // Sending needs a current row and at least one selected row.
  if (!HasCurrentRow() || grdAddress->SelectedRows().Count() == 0) return;
  SendNumbers(SelectedMobiles());
}

void TfrmAddressManage::N4Click(base::TComponent*) {
  const int id = SelectedGroupId();
  if (id >= 0) {
    SendNumbers(GroupMobiles({id}));
    return;
  }
  // The root: every contact of the book.
  std::vector<std::wstring> mobiles;
  // Every mobile in the book is filtered by IsValidPhoneNumber, the same way SelectedMobiles
  // filters.
  for (const std::u16string& m : core::addressbook::AllMobiles(*core::db::dmData->conData))
    if (core::IsValidPhoneNumber(m)) mobiles.push_back(ToWide(m));
  SendNumbers(mobiles);
}

void TfrmAddressManage::ApplyUserDefFields(bool KeepLayout) {
  const TUserFields fields = ReadUserFields(*core::db::dmData->conData);
  // The remembered search field is restored after the rebuild if it is still in range; otherwise
  // the first field is chosen.
  const int remembered = cbbQueryField->ItemIndex();
  cbbQueryField->Clear();
  cbbQueryFieldName->Clear();
  // The three fixed fields always come first in both combos, so user-defined fields start at index
  // 3.
  const wchar_t* fixed[3][2] = {{L"手机号", L"mobile"}, {L"姓名", L"name"}, {L"生日", L"birthday"}};
  for (auto& f : fixed) {
    cbbQueryField->Add(f[0]);
    cbbQueryFieldName->Add(f[1]);
  }
  dbgrid::TDBGridColumns& cols = grdAddress->Columns();
  for (int i = 0; i < 5; ++i) {
    const TUserField& f = fields[static_cast<std::size_t>(i)];
    UserDefCaption[i] = ToWide(f.Caption);
    // KeepLayout leaves column visibility and captions alone, but the search combos are always
    // rebuilt.
    if (!KeepLayout)
      for (int c = 0; c < cols.Count(); ++c)
        if (cols[c].FieldName == f.FieldName) {
          cols[c].Visible = f.Used;
          cols[c].Title.Caption = f.Caption;
        }
    if (f.Used) {
      cbbQueryField->Add(ToWide(f.Caption));
      cbbQueryFieldName->Add(ToWide(f.FieldName));
    }
  }
  cbbQueryField->SetItemIndex(remembered >= 0 && remembered < cbbQueryField->Count() ? remembered : 0);
  if (!KeepLayout) {
    cols.Changed();
    // The changed columns are saved as the loaded layout.
    SaveLoadedLayout();
  }
}

}  // namespace addressbook
