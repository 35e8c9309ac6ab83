// Backup and restore of the database file: the ".mdb" name rule, the live
// file recognised however its name is written, backups that are consistent
// copies even while another connection writes, and restores that refuse
// anything but a database of this program before touching the live file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/text/datetime.h"
#include "core/db/connection.h"
#include "core/db/data_module.h"
#include "core/db/database_copy.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "db_fixture.h"
#include "support/db/batch_writer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace core::db;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void Raw(const fs::path& file, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &h), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(h);
}

std::vector<std::u16string> LoginIds(const fs::path& file) {
  TADOConnection con(nullptr);
  con.Open(file.u16string());
  TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"select loginid from subaccount order by \"编号\"");
  q.Open();
  std::vector<std::u16string> ids;
  for (; !q.Eof(); q.Next()) ids.push_back(q.Fields(0).AsString());
  return ids;
}

TEST(WithMdbExtension, AppendsTheExtensionUnlessTheNameEndsWithItInAnyCase) {
  const struct {
    std::u16string name, result;
  } cases[] = {
      {u"backup", u"backup.mdb"},
      {u"backup.mdb", u"backup.mdb"},
      {u"backup.MDB", u"backup.MDB"},
      {u"backup.Mdb", u"backup.Mdb"},
      {u"备份.mDB", u"备份.mDB"},
      {u"backup.mdbx", u"backup.mdbx.mdb"},
      {u"backup.db", u"backup.db.mdb"},
      {u"backupmdb", u"backupmdb.mdb"},
      {u".mdb", u".mdb"},
      {u"mdb", u"mdb.mdb"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithMdbExtension(c.name), c.result) << std::string(c.name.begin(), c.name.end());
}

TEST(SafetyCopyName, IsTheNameThenTheFourteenDigitStampThenBak) {
  const base::text::TDateTime t = base::text::EncodeDateTime({2026, 3, 4, 5, 6, 7});
  EXPECT_EQ(BackupStamp(t), u"20260304050607");
  EXPECT_EQ(SafetyCopyName(u"D:\\备份\\old.mdb", t), u"D:\\备份\\old.mdb20260304050607.bak");
}

class DatabaseCopyTest : public ::testing::Test {
 protected:
  DatabaseCopyTest() {
    fs::create_directories(dir_ / "database");
    live_ = dir_ / "database" / "data.mdb";
    CreateDeliveredDatabase(live_.u16string());
    Raw(live_, "insert into subaccount (parentid, loginid) values ('demo', 'a1'), ('demo', 'a2')");
    con_.Open(live_.u16string());
  }
  testing_support::TempFolder dir_;
  fs::path live_;
  TADOConnection con_{nullptr};
};

TEST_F(DatabaseCopyTest, TheLiveFileIsRecognisedHoweverItsNameIsWritten) {
  const fs::path folder = dir_.Path();
  std::string upper = live_.string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  fs::create_directories(folder / "other");
  const struct {
    const char* what;
    fs::path name;
    bool same;
  } cases[] = {
      {"as the program writes it", live_, true},
      {"in capitals", fs::path(upper), true},
      {"through ..", folder / "other" / ".." / "database" / "data.mdb", true},
      {"through .", folder / "." / "database" / "." / "data.mdb", true},
      {"relative to the working folder", fs::path("database") / "data.mdb", true},
      {"in generic form", fs::path(live_.generic_string()), true},
#ifdef _WIN32
      {"with forward slashes", fs::path(live_.generic_wstring()), true},
#endif
      {"another file beside it", folder / "database" / "data2.mdb", false},
      {"its safety copy", folder / "database" / "data.mdb20260304050607.bak", false},
      {"the same name in another folder", folder / "other" / "data.mdb", false},
  };
  // Relative names are read from the working folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(folder);
  for (const auto& c : cases) EXPECT_EQ(SameFile(c.name, live_), c.same) << c.what << ": " << c.name.string();
  fs::current_path(cwd);
}

TEST_F(DatabaseCopyTest, ABackupHoldsTheRowsAndReplacesAnOldFileWhole) {
  const fs::path target = dir_ / "backup.mdb";
  WriteBytes(target, "an older file in the way");
  BackupDatabase(con_, target);
  EXPECT_EQ(LoginIds(target), (std::vector<std::u16string>{u"a1", u"a2"}));
  EXPECT_FALSE(fs::exists(dir_ / "backup.mdb.part"));
  // The live database goes on as before.
  TADOQuery q(nullptr);
  q.SetConnection(&con_);
  q.SetSQL(u"insert into subaccount (parentid, loginid) values ('demo', 'a3')");
  q.ExecSQL();
  EXPECT_EQ(LoginIds(live_).size(), 3u);
}

TEST_F(DatabaseCopyTest, AFailedBackupSaysWhyAndLeavesNothingBehind) {
  const fs::path target = dir_ / "no such folder" / "backup.mdb";
  EXPECT_THROW(BackupDatabase(con_, target), EDatabaseError);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
  con_.Close();
  EXPECT_THROW(BackupDatabase(con_, dir_ / "b.mdb"), EDatabaseError);
  EXPECT_FALSE(fs::exists(dir_ / "b.mdb"));
}

// Another connection commits rows in batches of kBatch while backups are
// taken: each backup opens as a sound database of this program and holds the
// first N rows with none missing, N a whole number of batches and at least
// the number committed before it began. The writer rests a little between
// batches: at full speed it adds megabytes while each copy is taken, and the
// file, and with it every later copy, grows without bound.
TEST_F(DatabaseCopyTest, ABackupTakenWhileRowsAreWrittenHoldsEveryCommittedRow) {
  constexpr int kBatch = 100;
  testing_db::BatchWriter writer(live_.string(), kBatch, 200000, std::chrono::milliseconds(2));
  while (writer.Committed() < 2 * kBatch) std::this_thread::yield();
  for (int round = 0; round < 8; ++round) {
    const int before = writer.Committed();
    const fs::path target = dir_ / ("during" + std::to_string(round) + ".mdb");
    BackupDatabase(con_, target);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(target.string().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << "round " << round;
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << "round " << round;
    sqlite3_finalize(st);
    sqlite3_close(h);
    std::vector<std::u16string> ids;
    ASSERT_NO_THROW(ids = LoginIds(target)) << "round " << round;
    ASSERT_GE(ids.size(), 2u + before) << "round " << round;
    EXPECT_EQ((ids.size() - 2) % kBatch, 0u) << "round " << round << ": a batch was copied in part";
    for (std::size_t i = 2; i < ids.size(); ++i) {
      const std::string digits = std::to_string(i - 1);
      ASSERT_EQ(ids[i], std::u16string(digits.begin(), digits.end())) << "round " << round;
    }
  }
  writer.Stop();
}

// Whether SQLite finds the file whole.
bool Sound(const fs::path& file) {
  sqlite3* h = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return ok;
}

// A database of this program holding the accounts r1..rN.
std::vector<std::u16string> FillAccounts(const fs::path& file, int count) {
  CreateDeliveredDatabase(file.u16string());
  const std::string sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(count) +
                          ") INSERT INTO subaccount (parentid, loginid) SELECT 'demo', 'r' || i FROM n";
  Raw(file, sql.c_str());
  std::vector<std::u16string> ids;
  for (int i = 1; i <= count; ++i) {
    const std::string id = "r" + std::to_string(i);
    ids.emplace_back(id.begin(), id.end());
  }
  return ids;
}

int PageSize(const fs::path& file) {
  const std::string bytes = Bytes(file);
  const int size = (static_cast<unsigned char>(bytes.at(16)) << 8) | static_cast<unsigned char>(bytes.at(17));
  return size == 1 ? 65536 : size;
}

// The file and its journal as a copy taken while a transaction that had
// already written pages into the file was still open.
void CopyWithSpilledTransaction(const fs::path& source, const fs::path& copy) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(source.string().c_str(), &h), SQLITE_OK);
  // A page cache this small writes changed pages to the file long before the commit.
  ASSERT_EQ(sqlite3_exec(h,
                         "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN;"
                         "UPDATE subaccount SET loginid = hex(randomblob(60));"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                         " INSERT INTO subaccount (parentid, loginid) SELECT 'demo', hex(randomblob(60)) FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(h);
  fs::copy_file(source, copy);
  fs::copy_file(fs::path(source.string() + "-journal"), fs::path(copy.string() + "-journal"));
  sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(h);
}

// The file and its write-ahead log as a copy taken from a program that keeps
// the database in WAL mode: the accounts r1..r3 written into the file, w1..w200
// committed only in the log. Returns the accounts the copy holds.
std::vector<std::u16string> CopyWithWriteAheadLog(const fs::path& source, const fs::path& copy) {
  std::vector<std::u16string> ids = FillAccounts(source, 3);
  sqlite3* h = nullptr;
  EXPECT_EQ(sqlite3_open(source.string().c_str(), &h), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(h,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                         " INSERT INTO subaccount (parentid, loginid) SELECT 'demo', 'w' || i FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(h);
  fs::copy_file(source, copy);
  fs::copy_file(fs::path(source.string() + "-wal"), fs::path(copy.string() + "-wal"));
  sqlite3_close(h);
  for (int i = 1; i <= 200; ++i) {
    const std::string id = "w" + std::to_string(i);
    ids.emplace_back(id.begin(), id.end());
  }
  return ids;
}

// Every kind of chosen file: refused with the live file, the chosen file and
// its journal or log as they were and nothing left beside the live file; or put in
// place whole, as a database the program can read and write.
TEST_F(DatabaseCopyTest, ARestoreTakesOnlyAWholeDatabaseOfThisProgramAndTouchesNothingElse) {
  con_.Close();
  const fs::path foreign = dir_ / "foreign.mdb";
  Raw(foreign, "create table t (x); insert into t values (1);");
  const fs::path future = dir_ / "future.mdb";
  CreateDeliveredDatabase(future.u16string());
  Raw(future, "PRAGMA user_version=99");
  const fs::path text = dir_ / "notes.mdb";
  WriteBytes(text, "这不是数据库，只是一个改了名字的文本文件。\r\n");
  const fs::path empty = dir_ / "empty.mdb";
  WriteBytes(empty, "");

  const fs::path truncated = dir_ / "truncated.mdb";
  FillAccounts(truncated, 3000);
  fs::resize_file(truncated, fs::file_size(truncated) / 2);

  const fs::path damaged = dir_ / "damaged.mdb";
  FillAccounts(damaged, 3000);
  {
    // One page in the middle of the accounts' table overwritten.
    std::string bytes = Bytes(damaged);
    const std::size_t page = static_cast<std::size_t>(PageSize(damaged));
    const std::size_t pages = bytes.size() / page;
    bytes.replace((pages / 2) * page, page, std::string(page, '\x5a'));
    WriteBytes(damaged, bytes);
  }

  const fs::path spilledSource = dir_ / "writing.mdb";
  const std::vector<std::u16string> committed = FillAccounts(spilledSource, 500);
  const fs::path spilled = dir_ / "spilled.mdb";
  CopyWithSpilledTransaction(spilledSource, spilled);
  const fs::path spilledAlone = dir_ / "spilled alone.mdb";
  fs::copy_file(spilled, spilledAlone);
  ASSERT_FALSE(Sound(spilledAlone)) << "the copy without its journal holds part of the transaction";

  const fs::path walSource = dir_ / "wal source.mdb";
  const fs::path wal = dir_ / "wal.mdb";
  const std::vector<std::u16string> walIds = CopyWithWriteAheadLog(walSource, wal);
  ASSERT_GT(fs::file_size(wal.string() + "-wal"), 0u) << "rows committed only in the log";

  const fs::path readOnly = dir_ / "readonly.mdb";
  const std::vector<std::u16string> readOnlyIds = FillAccounts(readOnly, 3);
  fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  // A database on a CD or a write-protected stick: a folder laid read-only
  // for the test in its working folder (cmake: sms_read_only_folder), with a
  // leftover of an unfinished safety copy that cannot be removed.
  const fs::path readOnlyFolder = fs::current_path() / "read-only";
  ASSERT_TRUE(fs::is_directory(readOnlyFolder / "source")) << "the read-only folder is missing (ctest lays it)";
  fs::remove(readOnlyFolder / "source" / "media.mdb");
  const std::vector<std::u16string> mediaIds = FillAccounts(readOnlyFolder / "source" / "media.mdb", 5);
  WriteBytes(readOnlyFolder / "source" / "media.mdb20260304050607.bak.part", "half");
  const fs::path onMedia = readOnlyFolder / "view" / "media.mdb";
  ASSERT_TRUE(fs::exists(onMedia)) << "the read-only view of the folder is not mounted";
  ASSERT_FALSE(std::ofstream(readOnlyFolder / "view" / "probe").is_open()) << "the folder can be written";

  std::string upper = live_.string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  fs::create_directories(dir_ / "other");

  const std::vector<std::u16string> refused;
  const struct {
    const char* what;
    fs::path file;
    std::vector<std::u16string> restored;  // empty: refused
    std::u16string reason;                 // words the refusal has
  } cases[] = {
      {"a text file named .mdb", text, refused, u""},
      {"an empty file", empty, refused, u""},
      {"another program's database", foreign, refused, u""},
      {"a database of a later version", future, refused, u""},
      {"a file that is not there", dir_ / "missing.mdb", refused, u"不存在"},
      {"a truncated file", truncated, refused, u"损坏"},
      {"a file with a damaged page", damaged, refused, u"损坏"},
      {"a copy taken during a transaction, without its journal", spilledAlone, refused, u"损坏"},
      {"a copy taken during a transaction, with its journal", spilled, committed, u""},
      {"a copy in WAL mode, with its log", wal, walIds, u""},
      {"a read-only file", readOnly, readOnlyIds, u""},
      {"a file in a folder that cannot be written", onMedia, mediaIds, u""},
      {"the live file itself", live_, refused, u"正在使用"},
      {"the live file in capitals", fs::path(upper), refused, u"正在使用"},
      {"the live file through .", dir_ / "." / "database" / "." / "data.mdb", refused, u"正在使用"},
      {"the live file through ..", dir_ / "other" / ".." / "database" / "data.mdb", refused, u"正在使用"},
  };
  const fs::path folder = live_.parent_path();
  for (const auto& c : cases) {
    const std::string liveBefore = Bytes(live_);
    const std::string chosenBefore = fs::exists(c.file) ? Bytes(c.file) : "";
    const fs::path journal = c.file.string() + "-journal";
    const std::string journalBefore = fs::exists(journal) ? Bytes(journal) : "";
    const fs::path log = c.file.string() + "-wal";
    const std::string logBefore = fs::exists(log) ? Bytes(log) : "";
    try {
      TStagedRestore restore(c.file, live_);
      if (c.restored.empty()) {
        ADD_FAILURE() << c.what << " was taken";
        continue;
      }
      restore.ReplaceLive();
    } catch (const ERestoreRefused& e) {
      EXPECT_TRUE(c.restored.empty()) << c.what << " was refused: " << std::string(e.what());
      // The user is told about the chosen file, not the copy that was tried.
      EXPECT_NE(e.Text.find(c.file.filename().u16string()), std::u16string::npos) << c.what;
      EXPECT_EQ(e.Text.find(u".restore"), std::u16string::npos) << c.what;
      EXPECT_NE(e.Text.find(c.reason), std::u16string::npos) << c.what;
      EXPECT_TRUE(Bytes(live_) == liveBefore) << c.what << ": the live file was changed";
    }
    EXPECT_TRUE((fs::exists(c.file) ? Bytes(c.file) : "") == chosenBefore) << c.what << ": the chosen file was changed";
    EXPECT_TRUE((fs::exists(journal) ? Bytes(journal) : "") == journalBefore) << c.what << ": its journal was changed";
    EXPECT_TRUE((fs::exists(log) ? Bytes(log) : "") == logBefore) << c.what << ": its log was changed";
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename(), "data.mdb") << c.what << ": left beside the live file";
    if (c.restored.empty()) continue;
    // Whole, writable, and holding what the chosen file held.
    EXPECT_TRUE(Sound(live_)) << c.what;
    EXPECT_NE(fs::status(live_).permissions() & fs::perms::owner_write, fs::perms::none) << c.what;
    EXPECT_EQ(LoginIds(live_), c.restored) << c.what;
    TADOConnection con(nullptr);
    ASSERT_NO_THROW(con.Open(live_.u16string())) << c.what;
    EXPECT_NO_THROW(con.ExecuteScript(u"insert into subaccount (parentid, loginid) values ('demo', 'new')")) << c.what;
  }
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DatabaseCopyTest, ARestoreReplacesTheLiveFileWithTheChosenOneAndUpgradesOnlyTheCopy) {
  con_.Close();
  const fs::path chosen = dir_ / "old.mdb";
  CreateDeliveredDatabase(chosen.u16string());
  // As the previous schema version made it.
  Raw(chosen,
      ("insert into subaccount (parentid, loginid) values ('demo', 'r1');" + dbtest::OlderSchemaSql(2)).c_str());
  const std::string chosenBefore = Bytes(chosen);
  {
    TStagedRestore restore(chosen, live_);
    restore.ReplaceLive();
  }
  EXPECT_EQ(LoginIds(live_), (std::vector<std::u16string>{u"r1"}));
  EXPECT_EQ(Bytes(chosen), chosenBefore) << "the chosen file itself is never changed";
  EXPECT_FALSE(fs::exists(fs::path(live_.string() + ".restore")));
}

TEST_F(DatabaseCopyTest, ARestoreNotCarriedOutLeavesTheLiveFileAndNoCopyBehind) {
  con_.Close();
  const std::string liveBefore = Bytes(live_);
  const fs::path chosen = dir_ / "good.mdb";
  CreateDeliveredDatabase(chosen.u16string());
  { TStagedRestore restore(chosen, live_); }
  EXPECT_EQ(Bytes(live_), liveBefore);
  EXPECT_FALSE(fs::exists(fs::path(live_.string() + ".restore")));
}

// A backup or restore stopped half way leaves its unfinished copies; the next
// backup, restore or start of the program removes them and nothing else.
TEST_F(DatabaseCopyTest, PiecesOfAnUnfinishedCopyGoAtTheNextBackupRestoreOrStart) {
  const fs::path folder = live_.parent_path();
  const fs::path chosen = dir_ / "old.mdb";
  FillAccounts(chosen, 2);
  const std::vector<fs::path> pieces = {
      folder / "data.mdb.restore",
      folder / "data.mdb.restore-journal",
      folder / "data.mdb20260304050607.bak.part",
      dir_ / "old.mdb20260304050607.bak.part",
      dir_ / "Other.MDB20250101120000.bak.part",
  };
  // Finished safety copies, and a file the program did not write.
  const std::vector<fs::path> kept = {folder / "data.mdb20260304050607.bak", dir_ / "old.mdb20260304050607.bak",
                                      dir_ / "report20260304050607.bak.part"};
  fs::create_directories(dir_ / "bin");
  const struct {
    const char* what;
    std::function<void()> run;
    std::size_t removed;  // the first pieces; the others lie beside the chosen file
  } cases[] = {
      {"a backup", [&] { BackupDatabase(con_, dir_ / "backup.mdb"); }, 3},
      {"a restore", [&] { TStagedRestore restore(chosen, live_); }, 5},
      {"the start", [&] { TdmData data(nullptr, (dir_ / "bin" / "").u16string()); }, 3},
  };
  for (const auto& c : cases) {
    for (const fs::path& p : pieces) WriteBytes(p, "half");
    for (const fs::path& p : kept) WriteBytes(p, "whole");
    c.run();
    for (std::size_t i = 0; i < pieces.size(); ++i)
      EXPECT_EQ(fs::exists(pieces[i]), i >= c.removed) << c.what << ": " << pieces[i].filename().string();
    for (const fs::path& p : kept) EXPECT_EQ(Bytes(p), "whole") << c.what << ": " << p.filename().string();
    for (const fs::path& p : pieces) fs::remove(p);
  }
}

TEST_F(DatabaseCopyTest, CopyFileIntoReplacesTheTargetWhole) {
  con_.Close();
  const fs::path target = dir_ / "safety.bak";
  WriteBytes(target, "old");
  CopyFileInto(live_, target);
  EXPECT_EQ(Bytes(target), Bytes(live_));
  EXPECT_THROW(CopyFileInto(dir_ / "missing.mdb", target), EDatabaseError);
  EXPECT_EQ(Bytes(target), Bytes(live_));
}

}  // namespace
