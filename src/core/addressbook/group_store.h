// The address book's group table (customergroup): listing, the largest id in
// use, add, rename, delete and the member count. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

struct TGroupRow {
  int Id = 0;
  std::u16string Name;
};

// Every group, in the order the table returns them.
std::vector<TGroupRow> ReadGroups(core::db::TADOConnection& connection);
// The largest group id in use; none for an empty table.
std::optional<int> LargestGroupId(core::db::TADOConnection& connection);
// Rows affected (1 when made). The name is stored as given. An id already
// in use raises core::db::EDatabaseError.
int InsertGroup(core::db::TADOConnection& connection, int id, const std::u16string& name);
// Found by its id: another group of the same name keeps its name.
int RenameGroup(core::db::TADOConnection& connection, int id, const std::u16string& name);
// The group row only; its contacts keep their tokens.
int DeleteGroup(core::db::TADOConnection& connection, int id);
// Contacts whose group text holds the group's token.
int CountGroupMembers(core::db::TADOConnection& connection, int id);

}  // namespace core::addressbook
