/*
 * Bulk group changes for contacts marked in a grid. MarkedContacts first reads each marked row's
 * key and listed group text from the open query. RemoveContacts, MoveContacts and CopyContacts
 * then differ only in the function that rewrites a group text. ChangeGroups applies that function
 * to every contact in one transaction, guarding each write with the listed text. When the guard
 * fails, it rereads the stored text and applies the function once more.
 */
#include "core/addressbook/contact_moves.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/text/trim.h"
#include "core/addressbook/group_tokens.h"
#include "core/db/store_query.h"
#include "core/addressbook/view_names.h"
#include "core/db/connection.h"
#include "core/db/db_error.h"

namespace core::addressbook {
namespace {

// The new group text of a contact; none deletes the contact.
using TGroupsChange = std::function<std::optional<std::u16string>(const std::u16string&)>;

// Shared engine of the three bulk operations. The three statements are prepared once and reused
// for every contact. An empty list returns zero counts without opening a transaction.
TBulkOutcome ChangeGroups(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts,
                          const TGroupsChange& change) {
  TBulkOutcome outcome;
  if (contacts.empty()) return outcome;
  // The listed text guards the write; when the stored one differs, the
  // change is made again from the stored text.
  auto write = core::db::StoreQuery(connection,
                          u"update customer set customergroupid = :groups where customerid = :id and ifnull(customergroupid, '') = :was");
  auto remove = core::db::StoreQuery(connection, u"delete from customer where customerid = :id and ifnull(customergroupid, '') = :was");
  auto read = core::db::StoreQuery(connection, u"select ifnull(customergroupid, '') from customer where customerid = :id");
  // Returns false only when the statement touched no row. That happens when the stored text no
  // longer equals `was`, or the contact is gone. An unchanged text counts as success without a
  // write.
  auto apply = [&](std::int64_t id, const std::u16string& was) {
    const std::optional<std::u16string> after = change(was);
    // A text the function leaves equal is never written, so it adds nothing to Changed.
    if (after && *after == was) return true;  // nothing to change
    core::db::TADOQuery& statement = after ? *write : *remove;
    statement.ParamByName(u"id").SetAsInteger(id);
    statement.ParamByName(u"was").SetAsString(was);
    if (after) statement.ParamByName(u"groups").SetAsString(*after);
    // Zero affected rows means the guard failed; the caller retries from the stored text.
    if (statement.ExecSQL() == 0) return false;
    (after ? outcome.Changed : outcome.Deleted) += 1;
    return true;
  };
  connection.BeginTrans();
  try {
    for (const TListedContact& contact : contacts) {
      // Fallback path: reread the stored group text and apply the change once more from it. The
      // second attempt's result is ignored, so a contact changed again in between is left alone.
      if (apply(contact.Id, contact.Groups)) continue;
      read->Close();
      read->ParamByName(u"id").SetAsInteger(contact.Id);
      read->Open();
      if (read->IsEmpty()) continue;  // gone meanwhile
      const std::u16string groups = read->Fields(0).AsString();
      read->Close();
      apply(contact.Id, groups);
    }
    connection.CommitTrans();
    return outcome;
  } catch (...) {
    read->Close();
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
}

// Position of a named field among the query's fields, found by comparing field addresses. The
// field must exist or EDatabaseError is raised.
int FieldIndex(const core::db::TADOQuery& query, std::u16string_view name) {
  const core::db::TField* field = query.FindField(name);
  if (!field) throw core::db::EDatabaseError("the contact list has no " + std::string(name.begin(), name.end()) + " column");
  int index = 0;
  while (&query.Fields(index) != field) ++index;
  return index;
}

}  // namespace

// An inactive query or no marks gives an empty list.
std::vector<TListedContact> MarkedContacts(const core::db::TADOQuery& query, const std::vector<core::db::TBookmark>& marked) {
  std::vector<TListedContact> contacts;
  if (!query.Active() || marked.empty()) return contacts;
  const int keyIndex = FieldIndex(query, u"customerid");
  const int groupsIndex = FieldIndex(query, u"customergroupid");
  std::vector<core::db::TBookmark> sorted(marked);
  const auto byRow = [](core::db::TBookmark a, core::db::TBookmark b) { return a.row < b.row; };
  // Bookmarks are sorted by row so each displayed row can be binary-searched. The display rows are
  // walked in order, which gives list order regardless of the order of marking.
  std::sort(sorted.begin(), sorted.end(), byRow);
  contacts.reserve(marked.size());
  const int rows = query.DisplayRowCount();
  for (int row = 0; row < rows; ++row) {
    const auto bookmark = query.DisplayBookmark(row);
    if (!bookmark) continue;
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), *bookmark, byRow);
    if (at == sorted.end() || at->row != bookmark->row) continue;
    const auto* id = std::get_if<std::int64_t>(&query.DisplayValue(row, keyIndex));
    // A row whose key is not an integer value (for example Null) is skipped. A non-text group
    // value becomes the empty text.
    if (!id) continue;
    const auto* groups = std::get_if<std::u16string>(&query.DisplayValue(row, groupsIndex));
    contacts.push_back({*id, groups ? *groups : std::u16string()});
  }
  return contacts;
}

TBulkOutcome RemoveContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int groupId) {
  return ChangeGroups(connection, contacts, [groupId](const std::u16string& groups) -> std::optional<std::u16string> {
    // A negative id deletes every contact outright.
    if (groupId < 0) return std::nullopt;
    std::u16string rest = RemoveGroupToken(groups, groupId);
    // A text left blank after the token is removed deletes the contact.
    if (base::text::TrimBlanks(rest).empty()) return std::nullopt;
    return rest;
  });
}

// Only rewritten rows are counted; deletions are not part of the returned number.
int MoveContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int from, int to) {
  return ChangeGroups(connection, contacts, [from, to](const std::u16string& groups) -> std::optional<std::u16string> {
           return MoveGroupToken(groups, from, to);
         }).Changed;
}

int CopyContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int to) {
  return ChangeGroups(connection, contacts, [to](const std::u16string& groups) -> std::optional<std::u16string> {
           return CopyGroupToken(groups, to);
         }).Changed;
}

}  // namespace core::addressbook
