// The five user-defined customer fields as the address book's windows use
// them; the store in core/addressbook reads and writes the table.
#pragma once

#include "core/addressbook/user_field_store.h"

namespace addressbook {

using core::addressbook::ReadUserFields;
using core::addressbook::TUserField;
using core::addressbook::TUserFields;
using core::addressbook::UserFieldName;
using core::addressbook::WriteUserField;

}  // namespace addressbook
