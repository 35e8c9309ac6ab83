// Why a database file could not be opened, and how the user is told: the
// file by its plain path, the reason in words, SQLite's text where it adds
// something.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/db/open_failure.h"
#include "core/db/schema.h"
#include "db_fixture.h"
#include "support/read_lock.h"

namespace {

namespace fs = std::filesystem;
using dbtest::ScratchDir;

// Opens file on its own connection and returns the EDatabaseOpenError thrown, checking that the
// connection stayed closed. A successful open fails the test and returns nullopt, which callers
// stop on with ASSERT_TRUE.
std::optional<core::db::EDatabaseOpenError> OpenFailure(const std::u16string& file) {
  core::db::TADOConnection con(nullptr);
  try {
    con.Open(file);
  } catch (const core::db::EDatabaseOpenError& e) {
    EXPECT_FALSE(con.Connected());
    return e;
  }
  ADD_FAILURE() << "the file was opened";
  return std::nullopt;
}

// Sets user_version through SQLite directly, since the program's connection refuses a file of
// another version. A failing ASSERT only leaves this helper, not the test.
void SetVersion(const std::u16string& file, int version) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(fs::path(file).string().c_str(), &h), SQLITE_OK);
  const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
  ASSERT_EQ(sqlite3_exec(h, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(h);
}

TEST(OpenFailure, EachWayAFileFailsHasItsReasonAndItsText) {
  // Built from kSchemaVersion, so the expected words follow the schema number: the file's version,
  // then the one required.
  const std::u16string version1 =
      u"数据库文件的版本为1，本程序需要版本" + base::text::FromUtf8(std::to_string(core::db::kSchemaVersion)) +
      u"（文件属于其他版本的程序）";
  const std::u16string newer =
      u"数据库文件的版本为" + base::text::FromUtf8(std::to_string(core::db::kSchemaVersion + 1)) + u"，本程序需要版本" +
      base::text::FromUtf8(std::to_string(core::db::kSchemaVersion)) + u"（文件属于其他版本的程序）";
  // Each case spoils the file at the database path, then gives the reason expected, its words, and
  // whether SQLite's detail follows.
  struct Case {
    const char* name;
    std::function<void(const std::u16string&)> spoil;
    core::db::TOpenFailure reason;
    std::u16string words;
    bool withDetail;  // SQLite's own text on a second line
  };
  const Case cases[] = {
      {"missing", [](const std::u16string&) {}, core::db::TOpenFailure::Missing, u"文件不存在", false},
      {"a text file",
       [](const std::u16string& file) {
         // Readable text rather than an SQLite file, expected as NotDatabase with SQLite's own
         // message added.
         std::ofstream(fs::path(file), std::ios::binary) << "name,mobile\r\nzhang,13800000001\r\n";
       },
       core::db::TOpenFailure::NotDatabase, u"文件不是本程序的数据库，或已经损坏", true},
      {"an older version",
       [](const std::u16string& file) {
         core::db::CreateDeliveredDatabase(file);
         // A current file with only user_version changed, so the version alone must decide the
         // reason.
         SetVersion(file, 1);
       },
       core::db::TOpenFailure::OtherVersion, version1, false},
      {"a newer version",
       [](const std::u16string& file) {
         core::db::CreateDeliveredDatabase(file);
         SetVersion(file, core::db::kSchemaVersion + 1);
       },
       core::db::TOpenFailure::OtherVersion, newer, false},
      {"a database of something else",
       [](const std::u16string& file) {
         // A real SQLite file with an unrelated table and user_version left at 0, which must read
         // as not this program's database rather than another version.
         sqlite3* h = nullptr;
         ASSERT_EQ(sqlite3_open(fs::path(file).string().c_str(), &h), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(h, "create table t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(h);
       },
       core::db::TOpenFailure::NotDatabase, u"文件不是本程序的数据库，或已经损坏", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directories(dir.Path() / "bin");
    fs::create_directories(dir.Path() / "database");
    c.spoil((dir.Path() / "database" / "data.mdb").u16string());
    // The program names its database from its own folder, with "..".
    const std::u16string programDir =
        (dir.Path() / "bin").u16string() + static_cast<char16_t>(fs::path::preferred_separator);
    const auto failure = OpenFailure(core::db::DatabaseFileName(programDir));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Reason, c.reason);
    const std::u16string text = core::db::OpenFailureText(*failure);
    // lexically_normal drops the bin/.. step, so the message must show the path the user would
    // look for, not the one built from the program folder.
    const std::u16string plainPath = (dir.Path() / "database" / "data.mdb").lexically_normal().u16string();
    const std::u16string first = u"无法打开数据库文件“" + plainPath + u"”：" + c.words + u"。";
    // With detail, the text is the first line, CRLF, then SQLite's text in full-width parentheses
    // containing failure->Detail.
    if (c.withDetail) {
      EXPECT_TRUE(text.starts_with(first + u"\r\n（")) << base::text::ToUtf8(text);
      EXPECT_TRUE(text.ends_with(u"）")) << base::text::ToUtf8(text);
      EXPECT_NE(text.find(base::text::FromUtf8(failure->Detail)), std::u16string::npos);
    } else {
      EXPECT_EQ(text, first);
    }
    // A failed open must leave nothing beside the program, such as an empty database created in
    // bin.
    EXPECT_FALSE(fs::exists(dir.Path() / "bin" / "data.mdb"));
  }
}

TEST(OpenFailure, AFileAnotherConnectionKeepsLockedIsLocked) {
  ScratchDir dir;
  const std::u16string file = dir.File(u"data.mdb");
  core::db::CreateDeliveredDatabase(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(fs::path(file).string().c_str(), &holder), SQLITE_OK);
  // The exclusive transaction keeps the file locked for other connections while OpenFailure runs.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto failure = OpenFailure(file);
  // Released before any ASSERT, which would return with the lock still held.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Reason, core::db::TOpenFailure::Locked);
  const std::u16string text = core::db::OpenFailureText(*failure);
  EXPECT_NE(text.find(u"：文件被其他程序锁定。\r\n（"), std::u16string::npos) << base::text::ToUtf8(text);
}

TEST(OpenFailure, AFileThatCannotBeReadIsInaccessible) {
  ScratchDir dir;
  const std::u16string file = dir.File(u"data.mdb");
  core::db::CreateDeliveredDatabase(file);
  testing_support::ReadLock lock{fs::path(file)};
  // Where the lock cannot deny reading, this process reads regardless of rights, so Inaccessible
  // cannot be shown and the test is skipped.
  if (!lock.Held()) GTEST_SKIP() << "this process reads the file whatever its rights";
  const auto failure = OpenFailure(file);
  lock.Release();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Reason, core::db::TOpenFailure::Inaccessible);
  EXPECT_NE(core::db::OpenFailureText(*failure).find(u"：文件无法读写，可能正被其他程序使用，或没有访问权限。"),
            std::u16string::npos);
}

}  // namespace
