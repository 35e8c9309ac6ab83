/*
 * Offers the address page as a contact picker and as a source of group mobiles. AddressPicker
 * creates one extra instance on first use and turns it into a centred dialog with picker buttons
 * and without its own button panels or pop-up menus. PickContacts runs that instance modally and
 * returns the picked mobiles, or nothing when the dialog isn't confirmed with OK.
 */
#include "addressbook/compose_roads.h"

#include "addressbook/address_manage.h"
#include "base/text/encoding.h"
#include "core/addressbook/contact_store.h"
#include "core/carrier/carrier.h"
#include "core/db/data_module.h"
#include "shared/pagelayout/picker_foot.h"
#include "ui/application.h"

namespace addressbook {

TfrmAddressManage& AddressPicker() {
  if (!frmAddressPicker) {
    frmAddressPicker = ui::Application->CreateForm<TfrmAddressManage>();
    frmAddressPicker->SetName(L"frmAddressPicker");
    shared::DockPickerButtons(*frmAddressPicker, *frmAddressPicker->pnlShowModal);
    frmAddressPicker->pnlButton1->Hide();
    frmAddressPicker->pnlButton2->Hide();
    frmAddressPicker->RemovePopupMenus();
    frmAddressPicker->SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    frmAddressPicker->Position = ui::TPosition::poScreenCenter;
  }
  return *frmAddressPicker;
}

std::vector<std::wstring> PickContacts() {
  TfrmAddressManage& picker = AddressPicker();
  // The mode and result are reset before each run, since the same instance is reused between
  // picks.
  picker.SelectMode = 0;
  picker.ModalResult = ui::mrNone;
  if (picker.RunModal(picker) != ui::mrOk) return {};
  return picker.PickedMobiles();
}

std::vector<std::wstring> GroupMobiles(const std::vector<int>& groupIds) {
  std::vector<std::wstring> out;
  // Mobiles of several groups are joined in group order, keeping duplicates; numbers that fail the
  // carrier check are dropped.
  for (int id : groupIds)
    for (const std::u16string& m : core::addressbook::GroupMobiles(*core::db::dmData->conData, id))
      if (core::IsValidPhoneNumber(m)) out.push_back(base::text::ToWide(m));
  return out;
}

}  // namespace addressbook
