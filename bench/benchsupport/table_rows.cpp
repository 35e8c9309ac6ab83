/*
 * Reads a whole table into one string per row, in rowid order. Each cell becomes its SQLite
 * storage-class tag, then its text, then '|', so two tables' results compare equal only when both
 * the values and their types match.
 */
#include "benchsupport/table_rows.h"

#include <stdexcept>

namespace bench_support {

std::vector<std::string> TableRows(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    // A table that cannot be read throws with SQLite's message instead of returning no rows.
    throw std::runtime_error("cannot read " + table + ": " + sqlite3_errmsg(db));
  }
  // Indexed by sqlite3_column_type, from SQLITE_INTEGER (1) to SQLITE_NULL (5). A null cell has no
  // text, so an integer 7 followed by a null gives "integer:7|null|".
  static const char* const kClass[] = {"", "integer:", "real:", "text:", "blob:", "null"};
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      row += kClass[sqlite3_column_type(st, c)];
      if (const auto* text = sqlite3_column_text(st, c)) row += reinterpret_cast<const char*>(text);
      row += '|';
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  return rows;
}

}  // namespace bench_support
