// A statement of the address book's store on a connection, owned by the
// caller for one use.
#pragma once

#include <memory>

#include "core/db/query.h"

namespace core::addressbook {

inline std::unique_ptr<core::db::TADOQuery> StoreQuery(core::db::TADOConnection& connection, const char16_t* sql) {
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(&connection);
  q->SetSQL(sql);
  return q;
}

}  // namespace core::addressbook
