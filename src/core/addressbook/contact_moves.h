// The address page's bulk changes to the contacts a grid has marked: taking
// them out of a group (deleting those left without one), moving them to
// another group and copying them into one. The marked rows' keys are read in
// one pass over the open listing; each operation then reads every contact's
// stored group text, changes it by the token rules and writes it back, all in
// one transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "core/db/query.h"

namespace db {
class TADOConnection;
}

namespace core::addressbook {

// The customerid of each marked row of the open query, in list order.
std::vector<std::int64_t> MarkedContactIds(const db::TADOQuery& query, const std::vector<db::TBookmark>& marked);

struct TBulkOutcome {
  int Changed = 0;  // rows whose group text was rewritten
  int Deleted = 0;  // rows removed from the table
};

// The contacts leave group `groupId`; one left with a blank group text is
// deleted. With a negative id (the whole book is listed) every contact is
// deleted. Database failures roll back and raise db::EDatabaseError.
TBulkOutcome RemoveContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int groupId);
// The contacts leave group `from` for group `to` (MoveGroupToken); the
// number changed.
int MoveContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int from, int to);
// The contacts join group `to` (CopyGroupToken); the number changed.
int CopyContacts(db::TADOConnection& connection, const std::vector<std::int64_t>& ids, int to);

}  // namespace core::addressbook
