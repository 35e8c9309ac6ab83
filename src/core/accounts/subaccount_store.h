// The local mirror of the logged-in account's sub-accounts (table
// subaccount): the listing the page shows, new rows, the merge of the
// service's list, and the changes made to the row the page has current.
// Every value is bound; the merge runs in one transaction.
#pragma once

#include <string>
#include <vector>

#include "core/accounts/subaccount_codes.h"

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::accounts {

// The page's listing (qryAccount), with the owning account as pid.
extern const char16_t kSubAccountListSql[];

// One row as the table keeps it.
struct TSubAccountRow {
  std::u16string ParentId;
  std::u16string Name;
  std::u16string Type;
  std::u16string Balance;
  std::u16string LoginId;
  std::u16string Phone;
  std::u16string Address;
  std::u16string Status;
};

// Opens the listing of the sub-accounts of `parentId` (closed first).
void OpenSubAccounts(core::db::TADOQuery& query, const std::u16string& parentId);

void InsertSubAccount(core::db::TADOConnection& connection, const TSubAccountRow& row);

// The row a record of the service's list becomes under `parentId`: its
// type and status as texts, its balance as a decimal number, no name.
TSubAccountRow RowOfRecord(const std::u16string& parentId, const TSubAccountRecord& record);

struct TMergeResult {
  int Inserted = 0;
  int Updated = 0;
};
// Merges the elements of the service's list (element 0 is its header) into
// the rows of `parentId`: a known loginid (its first row) takes the record's
// type, status, balance, phone and address; an unknown one is inserted.
// Rows the list no longer names stay. Fewer than two elements change
// nothing. All or nothing.
TMergeResult MergeSubAccounts(core::db::TADOConnection& connection, const std::u16string& parentId,
                              const std::vector<std::u16string>& list);

// Changes to the current row of an open listing, posted at once.
void SetCurrentStatus(core::db::TADOQuery& listing, const std::u16string& status);
void SetCurrentBalance(core::db::TADOQuery& listing, long long balance);
void DeleteCurrent(core::db::TADOQuery& listing);

// The current row's values (the listing must have one).
TSubAccountRow CurrentRow(const core::db::TADOQuery& listing);

}  // namespace core::accounts
