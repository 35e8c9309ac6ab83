// The address book's group table (customergroup): listing, the largest id in
// use, add, rename, delete and the member count. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {
class TADOConnection;
}

namespace core::addressbook {

struct TGroupRow {
  int Id = 0;
  std::u16string Name;
};

// Every group, in the order the table returns them.
std::vector<TGroupRow> ReadGroups(db::TADOConnection& connection);
// The largest group id in use; none for an empty table.
std::optional<int> LargestGroupId(db::TADOConnection& connection);
// Rows affected (1 when made). The name is stored as given. An id already
// in use raises db::EDatabaseError.
int InsertGroup(db::TADOConnection& connection, int id, const std::u16string& name);
// Found by its id: another group of the same name keeps its name.
int RenameGroup(db::TADOConnection& connection, int id, const std::u16string& name);
// The group row only; its contacts keep their tokens.
int DeleteGroup(db::TADOConnection& connection, int id);
// Contacts whose group text holds the group's token.
int CountGroupMembers(db::TADOConnection& connection, int id);

}  // namespace core::addressbook
