// Compacting the open database: the file rewritten without the room that
// deleted rows left in it.
#pragma once

#include <cstdint>

#include "core/db/db_error.h"

namespace core::db {

class TADOConnection;

// The file's size in bytes before and after.
struct TCompactResult {
  std::uintmax_t Before = 0;
  std::uintmax_t After = 0;
};

// Rewrites the database open on `live` in one piece (SQLite's VACUUM); every
// row stays, and the connection stays open. Raises EToldDatabaseError saying
// why when it cannot (another program using the file, a change still in
// progress, a full disk); the file is then as it was.
TCompactResult CompactDatabase(TADOConnection& live);

}  // namespace core::db
