/*
 * Reads and changes the SMS folder and message tables through TADOConnection and TADOQuery. The
 * folder functions each run one parameterised statement built by StoreQuery and return its rows or
 * its count of rows changed. OpenFolderMessages fills a query the caller keeps open. MarkedKeys
 * turns that list's marked rows into key values, which DeleteMessages and MoveMessages apply one
 * by one in a single transaction.
 */
#include "core/store/message_store.h"

#include <algorithm>
#include <memory>

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/store_query.h"

namespace core {

// One login's messages in one folder, dated inside the range or undated, whose text matches the
// pattern, newest commit first.
const char16_t kFolderMessagesSql[] =
    u"select * from smssendList where loginid=:pid\r\n"
    u" and smsfolder=:pFolderID\r\n"
    u" and (\r\n"
    u" sendtime>=:pStartTime\r\n"
    u" and sendtime<=:pEndtime \r\n"
    u" or sendtime is null )\r\n"
    u" and sendtext like :psendtext\r\n"
    u" order by committime desc";

namespace {

// The key column MarkedKeys reads; the delete and update statements name the same column directly.
constexpr char16_t kKeyField[] = u"编号";

// Widens each byte to one UTF-16 unit, which matches only ASCII text such as the formatted dates
// here.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Runs the statement once for each key (bound to :id) in one transaction;
// the number of rows changed.
int ExecForEachKey(core::db::TADOConnection& connection, core::db::TADOQuery& statement, const std::vector<std::int64_t>& keys) {
  // :id is rebound for each key, while other parameters keep what the caller set.
  core::db::TParameter& id = statement.ParamByName(u"id");
  // All keys or none: any failure rolls back every change made so far, then rethrows.
  connection.BeginTrans();
  try {
    int n = 0;
    for (const std::int64_t key : keys) {
      id.SetAsInteger(key);
      n += statement.ExecSQL();
    }
    connection.CommitTrans();
    return n;
  } catch (...) {
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
}

}  // namespace

// The first and last second of the day, so a range from StartDay to EndDay takes in both days
// whole.
std::u16string DayStartText(base::text::TDateTime day) {
  return Ascii(base::text::FormatDateTime("yyyy-mm-dd", day) + " 00:00:00");
}
std::u16string DayEndText(base::text::TDateTime day) {
  return Ascii(base::text::FormatDateTime("yyyy-mm-dd", day) + " 23:59:59");
}
// An empty keyword gives '%%', which matches any non-null text.
std::u16string LikeAnywhere(const std::u16string& keyword) { return u"%" + keyword + u"%"; }

void OpenFolderMessages(core::db::TADOQuery& query, const TFolderFilter& filter) {
  // The query is closed before its SQL or parameters change. The SQL is replaced only when it
  // differs.
  query.Close();
  if (query.SQL() != kFolderMessagesSql) query.SetSQL(kFolderMessagesSql);
  query.ParamByName(u"pid").SetAsString(filter.LoginId);
  query.ParamByName(u"pFolderID").SetAsInteger(filter.FolderId);
  query.ParamByName(u"pStartTime").SetAsString(DayStartText(filter.StartDay));
  query.ParamByName(u"pEndtime").SetAsString(DayEndText(filter.EndDay));
  query.ParamByName(u"psendtext").SetAsString(LikeAnywhere(filter.Keyword));
  // A folder may hold a hundred thousand messages: the grid reads the rows
  // it shows.
  query.SetRowsOnDemand(true);
  query.Open();
}

std::vector<TFolderRow> ReadFolders(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select * from smsfolder order by smsfolderid");
  q->Open();
  std::vector<TFolderRow> rows;
  for (; !q->Eof(); q->Next())
    rows.push_back({q->FieldByName(u"smsfolderid").AsInteger(), q->FieldByName(u"smsfoldername").AsString(),
                    q->FieldByName(u"smsfoldertype").AsInteger()});
  return rows;
}

int LargestFolderId(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select max(smsfolderid) as top from smsfolder");
  q->Open();
  // max over an empty table is null, which gives 0.
  return q->FieldByName(u"top").IsNull() ? 0 : q->FieldByName(u"top").AsInteger();
}

int InsertFolder(core::db::TADOConnection& connection, int id, const std::u16string& name) {
  auto q = core::db::StoreQuery(connection, u"insert into smsfolder(smsfolderid,smsfoldername) values (:id,:name)");
  q->ParamByName(u"id").SetAsInteger(id);
  q->ParamByName(u"name").SetAsString(name);
  return q->ExecSQL();
}

int RenameFolder(core::db::TADOConnection& connection, int id, const std::u16string& name) {
  auto q = core::db::StoreQuery(connection, u"update smsfolder set smsfoldername = :name where smsfolderid = :id");
  q->ParamByName(u"id").SetAsInteger(id);
  q->ParamByName(u"name").SetAsString(name);
  return q->ExecSQL();
}

// Removes the folder row only; messages whose smsfolder holds this id are not changed.
int DeleteFolder(core::db::TADOConnection& connection, int id) {
  auto q = core::db::StoreQuery(connection, u"delete from smsfolder where smsfolderid = :id");
  q->ParamByName(u"id").SetAsInteger(id);
  return q->ExecSQL();
}

// Counts this login's messages only; CountMessagesInFolder counts those of every login.
int CountFolderMessages(core::db::TADOConnection& connection, const std::u16string& loginId, int folderId) {
  auto q = core::db::StoreQuery(connection, u"select count(*) as n from smssendlist where loginid = :pid and smsfolder = :folder");
  q->ParamByName(u"pid").SetAsString(loginId);
  q->ParamByName(u"folder").SetAsInteger(folderId);
  q->Open();
  return q->FieldByName(u"n").AsInteger();
}

int CountMessagesInFolder(core::db::TADOConnection& connection, int folderId) {
  auto q = core::db::StoreQuery(connection, u"select count(*) as n from smssendlist where smsfolder = :folder");
  q->ParamByName(u"folder").SetAsInteger(folderId);
  q->Open();
  return q->FieldByName(u"n").AsInteger();
}

int ClearFolder(core::db::TADOConnection& connection, const std::u16string& loginId, int folderId) {
  auto q = core::db::StoreQuery(connection, u"delete from smssendlist where smsfolder = :folder and loginid = :pid");
  q->ParamByName(u"pid").SetAsString(loginId);
  q->ParamByName(u"folder").SetAsInteger(folderId);
  return q->ExecSQL();
}

// Returns keys in display order, one per displayed row, so duplicate marks give one key and marks
// on rows not displayed give none. Rows whose key is null or not an integer are skipped. An
// inactive list or no marks gives an empty vector.
std::vector<std::int64_t> MarkedKeys(const core::db::TADOQuery& query, const std::vector<core::db::TBookmark>& marked) {
  std::vector<std::int64_t> keys;
  if (!query.Active() || marked.empty()) return keys;
  const core::db::TField* key = query.FindField(kKeyField);
  if (!key) throw core::db::EDatabaseError("the list has no key column");
  int keyIndex = 0;
  while (&query.Fields(keyIndex) != key) ++keyIndex;
  std::vector<core::db::TBookmark> sorted(marked);
  // Sorted by row, so each displayed row is matched by binary search.
  std::sort(sorted.begin(), sorted.end(), [](core::db::TBookmark a, core::db::TBookmark b) { return a.row < b.row; });
  keys.reserve(marked.size());
  const int rows = query.DisplayRowCount();
  for (int row = 0; row < rows; ++row) {
    const auto bookmark = query.DisplayBookmark(row);
    if (!bookmark) continue;
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), *bookmark,
                                     [](core::db::TBookmark a, core::db::TBookmark b) { return a.row < b.row; });
    if (at == sorted.end() || at->row != bookmark->row) continue;
    const core::db::TFieldValue& v = query.DisplayValue(row, keyIndex);
    if (const auto* id = std::get_if<std::int64_t>(&v)) keys.push_back(*id);
  }
  return keys;
}

int DeleteMessages(core::db::TADOConnection& connection, const std::vector<std::int64_t>& keys) {
  if (keys.empty()) return 0;
  auto q = core::db::StoreQuery(connection, u"delete from smssendlist where \"编号\" = :id");
  return ExecForEachKey(connection, *q, keys);
}

int MoveMessages(core::db::TADOConnection& connection, const std::vector<std::int64_t>& keys, int folderId) {
  if (keys.empty()) return 0;
  auto q = core::db::StoreQuery(connection, u"update smssendlist set smsfolder = :folder where \"编号\" = :id");
  // :folder is bound once; ExecForEachKey changes only :id.
  q->ParamByName(u"folder").SetAsInteger(folderId);
  return ExecForEachKey(connection, *q, keys);
}

}  // namespace core
