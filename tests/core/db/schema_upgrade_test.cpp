// A database file of an older schema version is brought up to date when
// opened: the caller lookup's columns (version 3) and a caller's history
// columns (version 4) get their indexes, and every row stays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "db_fixture.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::u16string>;

// Opens the file with sqlite3 directly, past the connection and any upgrade, and runs the SQL,
// printing sqlite's error text on failure; the ASSERT returns from the helper early if the open
// fails.
void Raw(const std::u16string& file, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(fs::path(file).string().c_str(), &h), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(h);
}

// A file as an older version made it, holding the user's rows.
void MakeVersion(const std::u16string& file, int version) {
  // The current delivered file is made first; the SQL from dbtest::OlderSchemaSql(version) is then
  // run on it, followed by user rows that include a name with a doubled quote.
  core::db::CreateDeliveredDatabase(file);
  Raw(file,
      (dbtest::OlderSchemaSql(version) +
       "INSERT INTO customergroup VALUES (3, '朋友');"
       "INSERT INTO customer (customerid, customergroupid, name, mobile, txtuserdef1, txtuserdef2) VALUES"
       " (7, '(3)', 'O''Neil 张三', '13800000001', '010-1', '0571-2');"
       "INSERT INTO callHistory (callid, customerId, callnum, calltime, hadin) VALUES"
       " (41, 7, '13800000001', '2026-12-06 14:32:00', '已入住'), (42, -1, '555', '2026-12-06 15:00:00', '');")
          .c_str());
}

// Returns each row as its fields' AsString values joined by '|', in the query's order.
Texts Select(core::db::TADOConnection& con, const char16_t* sql) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(sql);
  q.Open();
  Texts rows;
  for (; !q.Eof(); q.Next()) {
    std::u16string row;
    for (int f = 0; f < q.FieldCount(); ++f) row += (f ? u"|" : u"") + q.Fields(f).AsString();
    rows.push_back(row);
  }
  return rows;
}

// Lists every sqlite_master entry as "type name: sql", sorted, then user_version last, so two
// equal lists mean the same tables, indexes and version.
Texts Schema(core::db::TADOConnection& con) {
  Texts items = Select(con, u"select type || ' ' || name || ': ' || coalesce(sql, '') from sqlite_master order by type, name");
  const Texts version = Select(con, u"PRAGMA user_version");
  items.insert(items.end(), version.begin(), version.end());
  return items;
}

std::string FileBytes(const std::u16string& file) {
  std::ifstream in(fs::path(file), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// For versions 2 and 3, opening through the connection must give exactly the schema of a freshly
// delivered file, user_version 4, and every row unchanged.
TEST(SchemaUpgrade, AnOlderFileOpensAsTheCurrentSchemaWithEveryRowKept) {
  dbtest::ScratchDir dir;
  const std::u16string fresh = dir.File(u"fresh.mdb");
  core::db::CreateDeliveredDatabase(fresh);
  core::db::TADOConnection freshCon(nullptr);
  freshCon.Open(fresh);
  for (const int version : {2, 3}) {
    SCOPED_TRACE(version);
    const std::u16string old = dir.File((u"old" + std::u16string(1, u'0' + version) + u".mdb").c_str());
    MakeVersion(old, version);
    // The first open upgrades the file and the second finds it current; both must give the same
    // results.
    for (int pass = 0; pass < 2; ++pass) {  // the second open finds it up to date
      core::db::TADOConnection con(nullptr);
      con.Open(old);
      // freshCon was opened once before the loop and serves as the reference schema for every
      // version and pass.
      EXPECT_EQ(Schema(con), Schema(freshCon)) << pass;
      EXPECT_EQ(Select(con, u"PRAGMA user_version"), (Texts{u"4"}));
      EXPECT_EQ(Select(con, u"select customerid, customergroupid, name, mobile, txtuserdef1, txtuserdef2 from customer"),
                (Texts{u"7|(3)|O'Neil 张三|13800000001|010-1|0571-2"}));
      EXPECT_EQ(Select(con, u"select callid, customerId, callnum, calltime, hadin from callHistory order by callid"),
                (Texts{u"41|7|13800000001|2026-12-06 14:32:00|已入住", u"42|-1|555|2026-12-06 15:00:00|"}));
      EXPECT_EQ(Select(con, u"select customergroupname from customergroup"), (Texts{u"朋友"}));
      EXPECT_EQ(Select(con, u"select count(*) from smsfolder"), (Texts{u"4"}));
    }
  }
}

TEST(SchemaUpgrade, AnUpgradeThatFailsLeavesTheFileAsItWas) {
  dbtest::ScratchDir dir;
  const std::u16string old = dir.File(u"old.mdb");
  MakeVersion(old, 2);
  // The last step's second index cannot be made: neither the first step's
  // indexes nor the last step's first one may stay.
  Raw(old, "CREATE TABLE callHistory_callnum (x);");
  // The bytes are taken after the blocking table is made, so the comparison covers only what Open
  // does.
  const std::string before = FileBytes(old);
  core::db::TADOConnection con(nullptr);
  try {
    con.Open(old);
    ADD_FAILURE() << "the file was opened";
  } catch (const core::db::EDatabaseOpenError& e) {
    const std::string message = e.what();
    // The error text must name the version found in the file.
    EXPECT_NE(message.find("schema version 2"), std::string::npos) << message;
  }
  // A failed upgrade leaves the connection closed.
  EXPECT_FALSE(con.Connected());
  EXPECT_EQ(FileBytes(old), before);
}

}  // namespace
