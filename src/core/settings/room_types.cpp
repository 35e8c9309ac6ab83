/*
 * Closes the query, rebinds it to the connection and opens every column of table roomtype.
 */
#include "core/settings/room_types.h"

#include "core/db/query.h"

namespace core::settings {

void OpenRoomTypes(core::db::TADOQuery& query, core::db::TADOConnection& connection) {
  query.Close();
  query.SetConnection(&connection);
  query.SetSQL(u"select * from roomtype");
  query.Open();
}

}  // namespace core::settings
