// The address book's contact rows (customer): the page's listing and search,
// a new contact, and the mobiles of a group, of the whole book and of the
// day's birthdays. Every value is bound; the searched column and operator
// come only from the fixed lists below.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/text/datetime.h"

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::addressbook {

// The search operators by item index of the page's operator list ("等于",
// "大于等于", "小于等于", "包含").
inline constexpr const char16_t* kQueryOps[4] = {u"=", u">=", u"<=", u"like"};
inline constexpr int kQueryContains = 3;

// Whether a search may name the column: mobile, name, birthday and the five
// user-defined fields.
bool IsSearchField(const std::u16string& field);

struct TContactSearch {
  int GroupId = -1;       // -1: the whole book
  std::u16string Field;   // the column searched
  int Op = kQueryContains;  // index into kQueryOps; out of range counts as "包含"
  std::u16string Value;   // as typed; blank means no search
};

// Closes the query, sets its statement and parameters and opens it. A
// birthday search matches the "yyyy-mm-dd" text ending with the value
// (anywhere in it with "包含") whatever the operator. A column that is no
// search field raises std::invalid_argument and leaves the query closed.
void OpenContacts(core::db::TADOQuery& query, const TContactSearch& search);
// Opens the query on the table's columns with no rows.
void OpenContactColumns(core::db::TADOQuery& query);

struct TContactRow {
  int GroupId = 0;  // stored as its token
  std::u16string Name;
  std::u16string Mobile;
  std::u16string Sex;
  std::optional<base::text::TDateTime> Birthday;  // none: stored as Null
  std::u16string Position;
  std::u16string Company;
  std::u16string Address;
  std::u16string Postcode;
  std::array<std::u16string, 5> UserDef;  // txtuserdef1..5
};

// The insert statement of the new-contact dialog, in its two lines.
extern const char16_t kInsertContactSql[];
// Rows affected (1 when made).
int InsertContact(core::db::TADOConnection& connection, const TContactRow& row);

// The stored mobiles, in table order, as they stand (empty ones included).
std::vector<std::u16string> GroupMobiles(core::db::TADOConnection& connection, int groupId);
std::vector<std::u16string> AllMobiles(core::db::TADOConnection& connection);
// Contacts whose birthday falls on the month and day, whatever the year.
std::vector<std::u16string> BirthdayMobiles(core::db::TADOConnection& connection, int month, int day);

}  // namespace core::addressbook
