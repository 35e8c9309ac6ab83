// Opening the database file and transactions on the connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/db/schema.h"
#include "db_fixture.h"

namespace {

namespace fs = std::filesystem;
using dbtest::DbTest;
using dbtest::ScratchDir;

// Counts every file and folder below `dir`, recursively. It proves that a failed open creates
// nothing and that a commit leaves no journal beside the database.
std::size_t EntriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator()));
}

// Opening a missing path throws rather than creating an empty database.
TEST(Connection, AMissingFileIsAnErrorAndCreatesNothing) {
  ScratchDir dir;
  core::db::TADOConnection con(nullptr);
  EXPECT_THROW(con.Open(dir.File(u"data.mdb")), core::db::EDatabaseError);
  EXPECT_FALSE(con.Connected());
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(Connection, AFileThatIsNoDatabaseIsAnError) {
  ScratchDir dir;
  const std::u16string file = dir.File(u"data.mdb");
  {
    std::ofstream out(fs::path(file), std::ios::binary);
    // 4096 bytes of 'x' make a file that SQLite cannot read as a database.
    out << std::string(4096, 'x');
  }
  core::db::TADOConnection con(nullptr);
  EXPECT_THROW(con.Open(file), core::db::EDatabaseError);
  EXPECT_FALSE(con.Connected());
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Connection, AFileOfAnotherSchemaIsRefusedWithItsVersionAndLeftAsItWas) {
  // An older and a newer file of the program, and a database of something else.
  for (const int version : {1, core::db::kSchemaVersion + 1, 0}) {
    ScratchDir dir;
    const std::u16string file = dir.File(u"data.mdb");
    core::db::CreateDeliveredDatabase(file);
    {
      // The version is set through the raw library, so the delivered schema stays as it is and
      // only the stamped version differs.
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open(fs::path(file).string().c_str(), &h), SQLITE_OK);
      const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
      ASSERT_EQ(sqlite3_exec(h, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(h);
    }
    // These bytes are taken before the open so the check at the end can prove the refused file was
    // neither upgraded nor touched.
    const std::string before = FileBytes(fs::path(file));
    core::db::TADOConnection con(nullptr);
    try {
      con.Open(file);
      ADD_FAILURE() << "version " << version << " was opened";
    } catch (const core::db::EDatabaseError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("schema version " + std::to_string(version)), std::string::npos) << message;
      EXPECT_NE(message.find("needs version " + std::to_string(core::db::kSchemaVersion)), std::string::npos) << message;
    }
    EXPECT_FALSE(con.Connected());
    EXPECT_EQ(FileBytes(fs::path(file)), before);
  }
}

TEST(DataModule, OpensTheDatabaseBesideTheProgramFolder) {
  ScratchDir dir;
  fs::create_directories(dir.Path() / "bin");
  fs::create_directories(dir.Path() / "database");
  // The program folder path ends with a separator; the database is looked for in the sibling
  // "database" folder.
  const std::u16string programDir = (dir.Path() / "bin").u16string() + static_cast<char16_t>(fs::path::preferred_separator);

  // Without the file the data module cannot be made, and no file appears.
  base::TComponent app(nullptr);
  EXPECT_THROW(core::db::TdmData(&app, programDir), core::db::EDatabaseError);
  EXPECT_FALSE(fs::exists(dir.Path() / "database" / "data.mdb"));
  // A constructor that throws leaves no component registered with `app`.
  EXPECT_EQ(app.ComponentCount(), 0);

  core::db::CreateDeliveredDatabase((dir.Path() / "database" / "data.mdb").u16string());
  // `app` is passed as owner; the test never deletes `dm`.
  auto* dm = new core::db::TdmData(&app, programDir);
  EXPECT_TRUE(dm->conData->Connected());
  EXPECT_EQ(dm->conData->Name(), L"conData");
  core::db::TADOQuery q(nullptr);
  q.SetConnection(dm->conData);
  q.SetSQL(u"select count(*) from smsfolder");
  q.Open();
  // The delivered database holds four `smsfolder` rows.
  EXPECT_EQ(q.Fields(0).AsInteger(), 4);
}

// Rows posted through the query and the row inserted through `Exec` both vanish on rollback, so
// both went through the one transaction.
TEST_F(DbTest, ARolledBackTransactionLeavesNothing) {
  con_->BeginTrans();
  EXPECT_TRUE(con_->InTransaction());
  auto& append = Query(u"select * from phrase");
  append.Open();
  for (int i = 0; i < 3; ++i) {
    append.Append();
    append.FieldByName(u"phrasetypeID").SetAsInteger(1);
    append.FieldByName(u"phrasetext").SetAsString(u"短语");
    append.Post();
  }
  Exec(u"insert into customergroup (customergroupID,customergroupName) values (1,'g')");
  con_->RollbackTrans();
  EXPECT_FALSE(con_->InTransaction());
  EXPECT_EQ(Scalar(u"select count(*) from phrase"), u"0");
  EXPECT_EQ(Scalar(u"select count(*) from customergroup"), u"0");

  con_->BeginTrans();
  Exec(u"insert into customergroup (customergroupID,customergroupName) values (2,'kept')");
  con_->CommitTrans();
  // Seen through a second connection, so the row is in the file.
  core::db::TADOConnection other(nullptr);
  other.Open(file_);
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&other);
  q.SetSQL(u"select customergroupName from customergroup");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Fields(0).AsString(), u"kept");
}

TEST_F(DbTest, TheFileStaysOneFileWithARollbackJournal) {
  // In delete journal mode the journal file is removed after each commit, so the scratch folder
  // holds just the database.
  EXPECT_EQ(Scalar(u"PRAGMA journal_mode"), u"delete");
  con_->BeginTrans();
  Exec(u"insert into roomtype (typename) values ('单人间')");
  con_->CommitTrans();
  EXPECT_EQ(EntriesIn(dir_.Path()), 1u);
}

// Closing the connection deactivates the queries bound to it, and they cannot be reopened until it
// is opened again.
TEST_F(DbTest, ClosingTheConnectionClosesItsQueries) {
  auto& q = Query(u"select * from smsfolder");
  q.Open();
  con_->Close();
  EXPECT_FALSE(q.Active());
  EXPECT_THROW(q.Open(), core::db::EDatabaseError);
}

}  // namespace
