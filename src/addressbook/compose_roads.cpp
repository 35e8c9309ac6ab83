#include "addressbook/compose_roads.h"

#include "addressbook/address_manage.h"
#include "base/text/encoding.h"
#include "core/addressbook/group_tokens.h"
#include "core/carrier/carrier.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "ui/application.h"

namespace addressbook {

TfrmAddressManage& AddressPicker() {
  if (!frmAddressPicker) {
    frmAddressPicker = ui::Application->CreateForm<TfrmAddressManage>();
    frmAddressPicker->SetName(L"frmAddressPicker");
    frmAddressPicker->pnlShowModal->Show();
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
  picker.SelectMode = 0;
  picker.ModalResult = ui::mrNone;
  if (picker.RunModal(picker) != ui::mrOk) return {};
  return picker.PickedMobiles();
}

std::vector<std::wstring> GroupMobiles(const std::vector<int>& groupIds) {
  std::vector<std::wstring> out;
  db::TADOQuery q(nullptr);
  q.SetConnection(db::dmData->conData);
  q.SetSQL(u"select mobile from customer where customergroupid like :pgroup");
  for (int id : groupIds) {
    q.Close();
    q.ParamByName(u"pgroup").SetAsString(core::addressbook::GroupLikePattern(id));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const std::u16string m = q.Fields(0).AsString();
      if (core::IsValidPhoneNumber(m)) out.push_back(base::text::ToWide(m));
    }
  }
  return out;
}

}  // namespace addressbook
