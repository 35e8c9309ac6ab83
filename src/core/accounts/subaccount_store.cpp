/*
 * Reads and writes one parent's rows of the subaccount table through the connection and its
 * queries. OpenSubAccounts opens a listing query, and the status, balance, delete and CurrentRow
 * helpers act on that query's current row. MergeSubAccounts takes the service's list and turns
 * each element after the first into a row of texts through RowOfRecord. It then updates the row
 * that already holds that (parentid, loginid) or inserts a new one, all inside one transaction.
 */
#include "core/accounts/subaccount_store.h"

#include <optional>

#include "base/text/decimal.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/store_query.h"

namespace core::accounts {

const char16_t kSubAccountListSql[] = u"select * from subaccount where parentid = :pid";

namespace {

constexpr char16_t kInsertSql[] =
    u"insert into subaccount (parentid,name,type,balance,loginid,phone,address,status) "
    u"values (:pparentid,:pname,:ptype,:pbalance,:ploginid,:pphone,:paddress,:pstatus)";

// The row a located (parentid, loginid) pair names: the first one.
constexpr char16_t kFindSql[] =
    u"select min(\"编号\") from subaccount where parentid = :pparentid and loginid = :ploginid";

constexpr char16_t kUpdateSql[] =
    u"update subaccount set status = :pstatus, type = :ptype, balance = :pbalance, phone = :pphone, "
    u"address = :paddress where \"编号\" = :pid";

// Every value is bound as a string, type, balance and status included.
void Insert(core::db::TADOConnection& connection, const TSubAccountRow& row) {
  auto q = core::db::StoreQuery(connection, kInsertSql);
  q->ParamByName(u"pparentid").SetAsString(row.ParentId);
  q->ParamByName(u"pname").SetAsString(row.Name);
  q->ParamByName(u"ptype").SetAsString(row.Type);
  q->ParamByName(u"pbalance").SetAsString(row.Balance);
  q->ParamByName(u"ploginid").SetAsString(row.LoginId);
  q->ParamByName(u"pphone").SetAsString(row.Phone);
  q->ParamByName(u"paddress").SetAsString(row.Address);
  q->ParamByName(u"pstatus").SetAsString(row.Status);
  q->ExecSQL();
}

std::optional<std::int64_t> Find(core::db::TADOConnection& connection, const std::u16string& parentId,
                                 const std::u16string& loginId) {
  auto q = core::db::StoreQuery(connection, kFindSql);
  q->ParamByName(u"pparentid").SetAsString(parentId);
  q->ParamByName(u"ploginid").SetAsString(loginId);
  q->Open();
  // min() returns one row even when nothing matches, with a NULL value, so both Eof and NULL mean
  // there is no such row.
  if (q->Eof() || q->Fields(0).IsNull()) return std::nullopt;
  return q->Fields(0).AsLargeInt();
}

// Leaves parentid, name and loginid as they are, and changes only the row whose 编号 equals id.
void Update(core::db::TADOConnection& connection, std::int64_t id, const TSubAccountRow& row) {
  auto q = core::db::StoreQuery(connection, kUpdateSql);
  q->ParamByName(u"pstatus").SetAsString(row.Status);
  q->ParamByName(u"ptype").SetAsString(row.Type);
  q->ParamByName(u"pbalance").SetAsString(row.Balance);
  q->ParamByName(u"pphone").SetAsString(row.Phone);
  q->ParamByName(u"paddress").SetAsString(row.Address);
  q->ParamByName(u"pid").SetAsInteger(id);
  q->ExecSQL();
}

}  // namespace

void OpenSubAccounts(core::db::TADOQuery& query, const std::u16string& parentId) {
  query.Close();
  if (query.SQL() != kSubAccountListSql) query.SetSQL(kSubAccountListSql);
  query.ParamByName(u"pid").SetAsString(parentId);
  query.Open();
}

void InsertSubAccount(core::db::TADOConnection& connection, const TSubAccountRow& row) { Insert(connection, row); }

TSubAccountRow RowOfRecord(const std::u16string& parentId, const TSubAccountRecord& record) {
  TSubAccountRow row;
  row.ParentId = parentId;
  // Example: type code 1 gives kTypeAgent's text, and status 3 gives kStatusStopped's.
  row.Type = SubAccountTypeText(record.Type);
  row.Balance = base::text::Decimal(record.Balance);
  row.LoginId = record.LoginId;
  row.Phone = record.Phone;
  row.Address = record.Address;
  row.Status = SubAccountStatusText(record.Status);
  return row;
}

TMergeResult MergeSubAccounts(core::db::TADOConnection& connection, const std::u16string& parentId,
                              const std::vector<std::u16string>& list) {
  TMergeResult result;
  // Element 0 is the list's header, so a list of fewer than two elements changes nothing and opens
  // no transaction.
  if (list.size() < 2) return result;
  connection.BeginTrans();
  try {
    for (std::size_t i = 1; i < list.size(); ++i) {
      const TSubAccountRow row = RowOfRecord(parentId, ParseSubAccountRecord(list[i]));
      // Find runs on the same connection inside the transaction. A loginid repeated later in the
      // list therefore finds the row inserted for its first occurrence, and is counted as updated.
      if (const std::optional<std::int64_t> id = Find(connection, parentId, row.LoginId)) {
        Update(connection, *id, row);
        ++result.Updated;
      } else {
        Insert(connection, row);
        ++result.Inserted;
      }
    }
    connection.CommitTrans();
  } catch (...) {
    // A failure discards every insert and update made so far, rolling back when a transaction is
    // still open, and rethrows the same exception.
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  return result;
}

void SetCurrentStatus(core::db::TADOQuery& listing, const std::u16string& status) {
  // Edit and Post act on the row the listing is currently on.
  listing.Edit();
  listing.FieldByName(u"status").SetAsString(status);
  listing.Post();
}

void SetCurrentBalance(core::db::TADOQuery& listing, long long balance) {
  listing.Edit();
  listing.FieldByName(u"balance").SetAsString(base::text::Decimal(balance));
  listing.Post();
}

void DeleteCurrent(core::db::TADOQuery& listing) { listing.Delete(); }

TSubAccountRow CurrentRow(const core::db::TADOQuery& listing) {
  auto text = [&](const char16_t* field) { return listing.FieldByName(field).AsString(); };
  // The braced list is positional, so it must follow TSubAccountRow's member order, which is the
  // same order Insert binds.
  return TSubAccountRow{text(u"parentid"), text(u"name"),    text(u"type"),    text(u"balance"),
                        text(u"loginid"),  text(u"phone"), text(u"address"), text(u"status")};
}

}  // namespace core::accounts
