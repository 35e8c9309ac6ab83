#include "core/addressbook/contact_moves.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/addressbook/group_tokens.h"
#include "core/addressbook/store_query.h"
#include "core/addressbook/view_names.h"
#include "core/db/connection.h"
#include "core/db/db_error.h"

namespace core::addressbook {
namespace {

// The new group text of a contact; none deletes the contact.
using TGroupsChange = std::function<std::optional<std::u16string>(const std::u16string&)>;

TBulkOutcome ChangeGroups(db::TADOConnection& connection, const std::vector<std::int64_t>& ids,
                          const TGroupsChange& change) {
  TBulkOutcome outcome;
  if (ids.empty()) return outcome;
  auto read = StoreQuery(connection, u"select customergroupid from customer where customerid = :id");
  auto write = StoreQuery(connection, u"update customer set customergroupid = :groups where customerid = :id");
  auto remove = StoreQuery(connection, u"delete from customer where customerid = :id");
  connection.BeginTrans();
  try {
    for (const std::int64_t id : ids) {
      read->Close();
      read->ParamByName(u"id").SetAsInteger(id);
      read->Open();
      if (read->IsEmpty()) continue;  // gone meanwhile
      const std::u16string before = read->Fields(0).AsString();
      read->Close();
      const std::optional<std::u16string> after = change(before);
      if (!after) {
        remove->ParamByName(u"id").SetAsInteger(id);
        outcome.Deleted += remove->ExecSQL();
      } else if (*after != before) {
        write->ParamByName(u"groups").SetAsString(*after);
        write->ParamByName(u"id").SetAsInteger(id);
        outcome.Changed += write->ExecSQL();
      }
    }
    connection.CommitTrans();
    return outcome;
  } catch (...) {
    read->Close();
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
}

}  // namespace

std::vector<std::int64_t> MarkedContactIds(const db::TADOQuery& query, const std::vector<db::TBookmark>& marked) {
  std::vector<std::int64_t> ids;
  if (!query.Active() || marked.empty()) return ids;
  const db::TField* key = query.FindField(u"customerid");
  if (!key) throw db::EDatabaseError("the list has no customerid column");
  int keyIndex = 0;
  while (&query.Fields(keyIndex) != key) ++keyIndex;
  std::vector<db::TBookmark> sorted(marked);
  const auto byRow = [](db::TBookmark a, db::TBookmark b) { return a.row < b.row; };
  std::sort(sorted.begin(), sorted.end(), byRow);
  ids.reserve(marked.size());
  const int rows = query.DisplayRowCount();
  for (int row = 0; row < rows; ++row) {
    const auto bookmark = query.DisplayBookmark(row);
    if (!bookmark) continue;
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), *bookmark, byRow);
    if (at == sorted.end() || at->row != bookmark->row) continue;
    const db::TFieldValue& v = query.DisplayValue(row, keyIndex);
    if (const auto* id = std::get_if<std::int64_t>(&v)) ids.push_back(*id);
  }
  return ids;
}

TBulkOutcome RemoveContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int groupId) {
  return ChangeGroups(connection, ids, [groupId](const std::u16string& groups) -> std::optional<std::u16string> {
    if (groupId < 0) return std::nullopt;
    std::u16string rest = RemoveGroupToken(groups, groupId);
    if (TrimBlanks(rest).empty()) return std::nullopt;
    return rest;
  });
}

int MoveContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int from, int to) {
  return ChangeGroups(connection, ids, [from, to](const std::u16string& groups) -> std::optional<std::u16string> {
           return MoveGroupToken(groups, from, to);
         }).Changed;
}

int CopyContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int to) {
  return ChangeGroups(connection, ids, [to](const std::u16string& groups) -> std::optional<std::u16string> {
           return CopyGroupToken(groups, to);
         }).Changed;
}

}  // namespace core::addressbook
