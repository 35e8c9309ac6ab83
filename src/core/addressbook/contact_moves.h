// The address page's bulk changes to the contacts a grid has marked: taking
// them out of a group (deleting those left without one), moving them to
// another group and copying them into one. The marked rows' keys and group
// texts are read in one pass over the open listing; each operation then
// changes every contact's group text by the token rules, all in one
// transaction. A contact whose stored text is no longer the listed one (the
// listing is older than a change) is changed from its stored text; one whose
// listed text needs no change is left as stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/db/query.h"

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

struct TListedContact {
  std::int64_t Id = 0;   // customerid
  std::u16string Groups;  // customergroupid as listed (Null lists as empty)
};

// Each marked row of the open query, in list order.
std::vector<TListedContact> MarkedContacts(const core::db::TADOQuery& query, const std::vector<core::db::TBookmark>& marked);

struct TBulkOutcome {
  int Changed = 0;  // rows whose group text was rewritten
  int Deleted = 0;  // rows removed from the table
};

// The contacts leave group `groupId`; one left with a blank group text is
// deleted. With a negative id (the whole book is listed) every contact is
// deleted. Database failures roll back and raise core::db::EDatabaseError.
TBulkOutcome RemoveContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int groupId);
// The contacts leave group `from` for group `to` (MoveGroupToken); the
// number changed.
int MoveContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int from, int to);
// The contacts join group `to` (CopyGroupToken); the number changed.
int CopyContacts(core::db::TADOConnection& connection, const std::vector<TListedContact>& contacts, int to);

}  // namespace core::addressbook
