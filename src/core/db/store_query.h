// A statement of a store on a connection, owned by the caller for one use.
#pragma once

#include <memory>

#include "core/db/query.h"

namespace core::db {

inline std::unique_ptr<TADOQuery> StoreQuery(TADOConnection& connection, const char16_t* sql) {
  auto q = std::make_unique<TADOQuery>(nullptr);
  q->SetConnection(&connection);
  q->SetSQL(sql);
  return q;
}

}  // namespace core::db
