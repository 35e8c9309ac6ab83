// The connection component: one SQLite database file, opened read-write and
// never created (a missing file is an error, so the program cannot quietly
// start on an empty database). The file keeps a rollback journal, so the
// database stays one file that backup and restore can copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/component/component.h"

struct sqlite3;

namespace core::db {

class TADOQuery;

class TADOConnection : public base::TComponent {
  SMS_CLASS(TADOConnection, base::TComponent)
 public:
  explicit TADOConnection(base::TComponent* owner);
  ~TADOConnection() override;

  // Opens an existing database file; raises EDatabaseOpenError, saying why,
  // when the file is missing, cannot be read and written, is locked, is not a
  // database, or is of another schema version than kSchemaVersion. A file of an
  // older version since kOldestUpgradableSchemaVersion is first brought up
  // to date, keeping its rows.
  // Nothing is created or changed on failure.
  void Open(const std::u16string& fileName);
  // Closes every query on this connection first.
  void Close();
  bool Connected() const { return db_ != nullptr; }
  const std::u16string& FileName() const { return fileName_; }

  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const;

  // Runs statements without parameters or results (schema, pragmas);
  // several may be separated by semicolons.
  void ExecuteScript(std::u16string_view sql);

  // For the query component and tools that drive SQLite themselves.
  sqlite3* Handle() const;

 private:
  friend class TADOQuery;
  void Attach(TADOQuery* query);
  void Detach(TADOQuery* query);

  sqlite3* db_ = nullptr;
  std::u16string fileName_;
  std::vector<TADOQuery*> queries_;
};

// Raises EDatabaseError with SQLite's message when `rc` is an error code.
void CheckSqlite(sqlite3* db, int rc, std::string_view what);

}  // namespace core::db
