// What the compose page asks of the address book: contacts picked in the
// modal picker, the mobiles of checked groups, and the range dialog's values.
#pragma once

#include <string>
#include <vector>

#include "base/component/component.h"

namespace addressbook {

class TfrmAddressManage;

// Makes the picker instance once (no parent, the picker buttons shown and
// the page buttons hidden, a dialog border, centred) and returns it.
TfrmAddressManage& AddressPicker();
// Shows the picker modally; after OK the valid mobiles of the whole selected
// group (SelectMode 1) or of the selected rows (SelectMode 2), in grid order.
// Nothing after Cancel.
std::vector<std::wstring> PickContacts();
// The valid mobiles of the groups, group by group in the order given.
std::vector<std::wstring> GroupMobiles(const std::vector<int>& groupIds);

}  // namespace addressbook
