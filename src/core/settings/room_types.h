// The room-type table as the settings dialog's grid edits it: every column of
// table roomtype, rows written in place by the query.
#pragma once

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::settings {

// Sets query up on connection for the room types and opens it.
void OpenRoomTypes(core::db::TADOQuery& query, core::db::TADOConnection& connection);

}  // namespace core::settings
