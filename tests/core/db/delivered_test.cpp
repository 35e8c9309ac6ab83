// The database laid out in the built program folder is the one the program
// of this build makes: a file left from an older schema would be refused (or
// misread) by the program it is delivered with.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "db_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::u16string> SchemaOf(const std::u16string& file) {
  core::db::TADOConnection con(nullptr);
  con.Open(file);  // refuses another schema version
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"select type || ' ' || name || ': ' || coalesce(sql, '') from sqlite_master order by type, name");
  q.Open();
  std::vector<std::u16string> items;
  for (; !q.Eof(); q.Next()) items.push_back(q.Fields(0).AsString());
  q.SetSQL(u"PRAGMA user_version");
  q.Open();
  items.push_back(u"user_version " + q.Fields(0).AsString());
  return items;
}

TEST(DeliveredDatabase, TheProgramFolderHoldsTheCurrentSchema) {
  const fs::path delivered = fs::path(SMS_TEST_DATA_DIR) / "database" / "data.mdb";
  ASSERT_TRUE(fs::exists(delivered)) << delivered.string();
  // Opened from a copy: the laid-out file stays untouched.
  dbtest::ScratchDir dir;
  const std::u16string copy = dir.File(u"delivered.mdb");
  fs::copy_file(delivered, fs::path(copy));
  const std::u16string fresh = dir.File(u"fresh.mdb");
  core::db::CreateDeliveredDatabase(fresh);
  EXPECT_EQ(SchemaOf(copy), SchemaOf(fresh));
}

}  // namespace
