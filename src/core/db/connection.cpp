#include "core/db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/sql_functions.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// Another process writing the file holds its lock only for the length of a
// transaction; waiting this long tells that apart from a file left locked.
constexpr int kBusyTimeoutMs = 2000;

std::string OpenMessage(const std::string& path, const std::string& detail) {
  return "cannot open database \"" + path + "\": " + detail;
}

// The reason behind an SQLite result met while opening the file.
TOpenFailure FailureOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return TOpenFailure::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return TOpenFailure::NotDatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return TOpenFailure::Inaccessible;
    default:
      return TOpenFailure::Other;
  }
}

// A failed open of an existing file tells its reason by the result code; a
// file that is not there is missing whatever SQLite said.
[[noreturn]] void ThrowOpenError(const std::u16string& fileName, const std::string& path, int rc,
                                 const std::string& detail) {
  std::error_code ec;
  const bool there = std::filesystem::exists(std::filesystem::path(fileName), ec);
  throw EDatabaseOpenError(OpenMessage(path, detail), fileName, there ? FailureOf(rc) : TOpenFailure::Missing,
                           detail);
}

// A file of an older schema is brought up to date, step by step. A file of
// any other schema would fail later, on whichever statement first meets a
// difference; it is refused at once instead.
void CheckSchemaVersion(sqlite3* handle, const std::u16string& fileName, const std::string& path) {
  sqlite3_stmt* st = nullptr;
  if (const int rc = sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &st, nullptr); rc != SQLITE_OK)
    ThrowOpenError(fileName, path, rc, sqlite3_errmsg(handle));
  const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  if (version == kSchemaVersion) return;
  if (version >= kOldestUpgradableSchemaVersion && version < kSchemaVersion) {
    // Brought up to date in one transaction: on failure the file stays as it was.
    const std::string upgrade = "BEGIN IMMEDIATE;" + base::text::ToUtf8(UpgradeSql(version)) + "COMMIT;";
    char* error = nullptr;
    if (const int rc = sqlite3_exec(handle, upgrade.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
      const std::string detail = "it has schema version " + std::to_string(version) + " and could not be brought to version " +
                                 std::to_string(kSchemaVersion) + ": " + (error ? error : sqlite3_errstr(rc));
      sqlite3_free(error);
      if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
      ThrowOpenError(fileName, path, rc, detail);
    }
    return;
  }
  const std::string detail = "it has schema version " + std::to_string(version) + " and this program needs version " +
                             std::to_string(kSchemaVersion) +
                             "; it was made for another version of the program, or is not the program's database";
  // Every file the program made carries a version; one without is some other database.
  const TOpenFailure reason = version > 0 ? TOpenFailure::OtherVersion : TOpenFailure::NotDatabase;
  throw EDatabaseOpenError(OpenMessage(path, detail), fileName, reason, detail, version);
}

}  // namespace

void CheckSqlite(sqlite3* db, int rc, std::string_view what) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw EDatabaseError(message);
}

TADOConnection::TADOConnection(base::TComponent* owner) : base::TComponent(owner) {}

// Queries drop their pointer to the connection through free notification.
TADOConnection::~TADOConnection() { Close(); }

void TADOConnection::Open(const std::u16string& fileName) {
  Close();
  sqlite3* handle = nullptr;
  const std::string path = base::text::ToUtf8(fileName);
  // One connection used by one thread (the window thread): no per-call locking.
  const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string detail = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    sqlite3_close_v2(handle);
    ThrowOpenError(fileName, path, rc, detail);
  }
  try {
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    sqlite3_extended_result_codes(handle, 1);
    RegisterSqlFunctions(handle);
    // Reading the schema proves the file is a database and not locked;
    // the journal mode keeps it a single file. The page cache holds a large
    // folder whole (it grows only as pages are read), so listing it again or
    // walking it in index order does not read the file page by page anew.
    if (const int read = sqlite3_exec(
            handle, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=-65536; SELECT count(*) FROM sqlite_master;",
            nullptr, nullptr, nullptr);
        read != SQLITE_OK)
      ThrowOpenError(fileName, path, read, sqlite3_errmsg(handle));
    // A file another program lets us only read opens read-only without a
    // word; every later change would then fail.
    if (sqlite3_db_readonly(handle, "main") == 1)
      ThrowOpenError(fileName, path, SQLITE_READONLY, "the file can be opened for reading only");
    CheckSchemaVersion(handle, fileName, path);
  } catch (...) {
    sqlite3_close_v2(handle);
    throw;
  }
  db_ = handle;
  fileName_ = fileName;
}

void TADOConnection::Close() {
  if (!db_) return;
  // Copy: a closing query may detach itself.
  const std::vector<TADOQuery*> queries = queries_;
  for (TADOQuery* q : queries) q->Close();
  for (TADOQuery* q : queries) q->ReleaseStatements();
  if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3* TADOConnection::Handle() const {
  if (!db_) throw EDatabaseError("the database connection is not open");
  return db_;
}

void TADOConnection::BeginTrans() {
  CheckSqlite(Handle(), sqlite3_exec(Handle(), "BEGIN", nullptr, nullptr, nullptr), "cannot begin a transaction");
}

void TADOConnection::CommitTrans() {
  CheckSqlite(Handle(), sqlite3_exec(Handle(), "COMMIT", nullptr, nullptr, nullptr), "cannot commit");
}

void TADOConnection::RollbackTrans() {
  CheckSqlite(Handle(), sqlite3_exec(Handle(), "ROLLBACK", nullptr, nullptr, nullptr), "cannot roll back");
}

bool TADOConnection::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void TADOConnection::ExecuteScript(std::u16string_view sql) {
  const std::string text = base::text::ToUtf8(sql);
  CheckSqlite(Handle(), sqlite3_exec(Handle(), text.c_str(), nullptr, nullptr, nullptr), "statement failed");
}

void TADOConnection::Attach(TADOQuery* query) {
  if (std::find(queries_.begin(), queries_.end(), query) == queries_.end()) queries_.push_back(query);
}

void TADOConnection::Detach(TADOQuery* query) { std::erase(queries_, query); }

}  // namespace core::db
