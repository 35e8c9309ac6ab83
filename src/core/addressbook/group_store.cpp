/*
 * Plain statements over the customergroup table, each on its own query with bound values. Group
 * ids are chosen by the caller, who can use LargestGroupId to find the highest in use before
 * InsertGroup. CountGroupMembers matches contacts by the same like pattern the contact listing
 * uses.
 */
#include "core/addressbook/group_store.h"

#include "core/addressbook/group_tokens.h"
#include "core/db/store_query.h"
#include "core/db/query.h"

namespace core::addressbook {

std::vector<TGroupRow> ReadGroups(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select customergroupid,customergroupname from customergroup");
  q->Open();
  std::vector<TGroupRow> rows;
  // Reads the id and name of every row in the order the table returns them.
  for (; !q->Eof(); q->Next())
    rows.push_back({q->FieldByName(u"customergroupid").AsInteger(), q->FieldByName(u"customergroupname").AsString()});
  return rows;
}

std::optional<int> LargestGroupId(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select max(customergroupid) as maxid from customergroup");
  q->Open();
  // Aggregate max returns one Null row on an empty table, which becomes none.
  if (q->FieldByName(u"maxid").IsNull()) return std::nullopt;
  return q->FieldByName(u"maxid").AsInteger();
}

int InsertGroup(core::db::TADOConnection& connection, int id, const std::u16string& name) {
  auto q = core::db::StoreQuery(connection, u"insert into customergroup (customergroupID,customergroupName) values (:id, :name)");
  q->ParamByName(u"id").SetAsInteger(id);
  q->ParamByName(u"name").SetAsString(name);
  // Returns the affected row count.
  return q->ExecSQL();
}

int RenameGroup(core::db::TADOConnection& connection, int id, const std::u16string& name) {
  auto q = core::db::StoreQuery(connection, u"update customergroup set customergroupname = :name where customergroupid = :id");
  q->ParamByName(u"name").SetAsString(name);
  q->ParamByName(u"id").SetAsInteger(id);
  // Matches by id only, so the count is 0 for an unknown id.
  return q->ExecSQL();
}

int DeleteGroup(core::db::TADOConnection& connection, int id) {
  auto q = core::db::StoreQuery(connection, u"delete from customergroup where customergroupid = :id");
  q->ParamByName(u"id").SetAsInteger(id);
  // Only the group row goes; contacts' group texts are not touched.
  return q->ExecSQL();
}

int CountGroupMembers(core::db::TADOConnection& connection, int id) {
  // The same pattern as the contact listing, so the count agrees with what the group lists.
  auto q = core::db::StoreQuery(connection, u"select count(*) as n from customer where customergroupid like :pattern");
  q->ParamByName(u"pattern").SetAsString(GroupLikePattern(id));
  q->Open();
  return q->FieldByName(u"n").AsInteger();
}

}  // namespace core::addressbook
