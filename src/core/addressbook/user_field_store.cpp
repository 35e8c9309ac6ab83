/*
 * Reads and writes the customeruserdef rows that configure the five user fields. ReadUserFields
 * starts from five entries named txtuserdef1..5 and fills in caption and use from whichever rows
 * carry those names. WriteUserField updates one row, found by its field name.
 */
#include "core/addressbook/user_field_store.h"

#include "core/db/store_query.h"
#include "core/db/query.h"

namespace core::addressbook {

std::u16string UserFieldName(int index) {
  return u"txtuserdef" + std::u16string(1, static_cast<char16_t>(u'1' + index));
}

TUserFields ReadUserFields(core::db::TADOConnection& connection) {
  TUserFields fields;
  auto q = core::db::StoreQuery(connection, u"select fieldname, fieldcaption, beused from customeruserdef");
  q->Open();
  // The names are set first so rows can be matched by name. Rows with other names are ignored, and
  // when two rows share a name the later one wins.
  for (int i = 0; i < kUserFieldCount; ++i) fields[static_cast<std::size_t>(i)].FieldName = UserFieldName(i);
  for (; !q->Eof(); q->Next()) {
    const std::u16string name = q->FieldByName(u"fieldname").AsString();
    for (TUserField& f : fields)
      if (f.FieldName == name) {
        f.Caption = q->FieldByName(u"fieldcaption").AsString();
        // A Null beused reads as unused.
        f.Used = !q->FieldByName(u"beused").IsNull() && q->FieldByName(u"beused").AsBoolean();
      }
  }
  return fields;
}

void WriteUserField(core::db::TADOConnection& connection, const TUserField& field) {
  // Only an existing row changes; when no row has the name, nothing is added.
  auto q = core::db::StoreQuery(connection, u"update customeruserdef set beused = :used, fieldcaption = :caption where fieldname = :name");
  // Used is stored as 1 or 0.
  q->ParamByName(u"used").SetAsInteger(field.Used ? 1 : 0);
  q->ParamByName(u"caption").SetAsString(field.Caption);
  q->ParamByName(u"name").SetAsString(field.FieldName);
  q->ExecSQL();
}

}  // namespace core::addressbook
