// Listing a folder newest first must not sort the whole folder: the
// delivered database has to let SQLite walk the rows in committime order.
// A large folder otherwise takes a temporary sort of every row on each open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/db/connection.h"
#include "core/db/schema.h"
#include "core/store/message_store.h"
#include "support/temp_folder.h"

namespace {

TEST(FolderListing, TheNewestFirstOrderComesFromAnIndexNotATemporarySort) {
  testing_support::TempFolder dir;
  const std::u16string file = (dir / "data.mdb").u16string();
  db::CreateDeliveredDatabase(file);
  db::TADOConnection con(nullptr);
  con.Open(file);
  // A folder of many rows, so the planner weighs a real table.
  con.ExecuteScript(
      u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
      u"INSERT INTO smssendlist (loginid, sendlist, sendtext, sendtime, committime, smsfolder) "
      u"SELECT CASE WHEN i % 3 = 0 THEN 'other' ELSE 'demo01' END, '13800000000', 'text', "
      u"'2026-03-10 12:00:00', printf('2026-03-%02d 10:00:00', 1 + i % 28), 1 + i % 4 FROM n; ANALYZE;");

  sqlite3_stmt* st = nullptr;
  const std::u16string sql = std::u16string(u"EXPLAIN QUERY PLAN ") + core::kFolderMessagesSql;
  ASSERT_EQ(sqlite3_prepare16_v2(con.Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK)
      << sqlite3_errmsg(con.Handle());
  std::string plan;
  while (sqlite3_step(st) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
  sqlite3_finalize(st);
  EXPECT_NE(plan.find("USING INDEX"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

}  // namespace
