// Every row of a table as text, each value with its storage class, in rowid
// order: for a benchmark to tell that its anchor stores what the measured
// code stores.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace bench_support {

std::vector<std::string> TableRows(sqlite3* db, const std::string& table);

}  // namespace bench_support
