// The five user-defined customer fields (customeruserdef): each row is found
// by its field name txtuserdef1..txtuserdef5, whatever order the table keeps.
#pragma once

#include <array>
#include <string>

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

inline constexpr int kUserFieldCount = 5;

struct TUserField {
  std::u16string FieldName;  // txtuserdef1..5
  std::u16string Caption;
  bool Used = false;
};

using TUserFields = std::array<TUserField, kUserFieldCount>;

std::u16string UserFieldName(int index);  // 0-based: "txtuserdef1".."txtuserdef5"
// A row that is missing reads as switched off with an empty caption.
TUserFields ReadUserFields(core::db::TADOConnection& connection);
void WriteUserField(core::db::TADOConnection& connection, const TUserField& field);

}  // namespace core::addressbook
