// Copies of the program's database file: a backup taken from the open
// connection, and a restore that replaces the live file with a chosen one.
// Every copy is written under a temporary name beside its target and renamed
// into place when complete, so a failure never leaves a half-written file
// under the target's name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/text/datetime.h"
#include "core/db/db_error.h"

namespace core::db {

class TADOConnection;

// The name with ".mdb" appended, unless its last four characters already
// read ".mdb" in any letter case.
std::u16string WithMdbExtension(std::u16string name);

// True when both names lead to the same file however they are written:
// relative or full, in any letter case, with either separator, with "." and
// ".." steps; and, when both exist, one file reached under two names.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// "YYYYMMDDhhmmss".
std::u16string BackupStamp(base::text::TDateTime t);
// The safety copy of a database file: the name, the stamp, ".bak".
std::u16string SafetyCopyName(std::u16string_view fileName, base::text::TDateTime t);

// A consistent copy of the database open on `live` into `target`, made with
// SQLite's online backup (rows committed meanwhile by other connections are
// either wholly in the copy or not at all) and renamed over an existing
// target when complete. Raises EDatabaseError saying why it failed; the
// target is then as it was.
void BackupDatabase(TADOConnection& live, const std::filesystem::path& target);

// Copies a file that nobody writes (a closed database) over `to`, through a
// temporary file beside it. Raises EToldDatabaseError whose Text names `to`
// and says why it could not be written.
void CopyFileInto(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes what a backup or restore stopped half way left beside the live
// database file: the restore's prepared copy and its journal, and safety
// copies not finished (a database's name, the stamp, ".bak.part").
void RemoveUnfinishedCopies(const std::filesystem::path& live);

// A restore refused or failed: Text tells the user why in words, naming the
// chosen file; the live file is as it was.
class ERestoreRefused : public EToldDatabaseError {
 public:
  using EToldDatabaseError::EToldDatabaseError;
};

// A restore made ready: the chosen file (with the journal beside it, when a
// copy was taken while a transaction was writing it, and with its write-ahead
// log, when it was kept in WAL mode) copied beside the live
// database under a temporary name, writable, opened there as the program
// opens its database (a journal rolls back what was not committed; a file of
// the older schema is brought up to date in this copy; the chosen file
// itself is never changed) and checked whole. Raises ERestoreRefused, with
// the reason, when the chosen file is the live one, is missing, damaged or
// not a database of this program; nothing else is touched then. The copy is
// removed when the object goes unless ReplaceLive took it.
class TStagedRestore {
 public:
  TStagedRestore(const std::filesystem::path& chosen, const std::filesystem::path& live);
  ~TStagedRestore();
  TStagedRestore(const TStagedRestore&) = delete;
  TStagedRestore& operator=(const TStagedRestore&) = delete;

  // Renames the prepared copy over the live file (closed by then): the live
  // file is the old one or the new one, never a mixture. Raises
  // ERestoreRefused saying why when the rename fails (the live file is then
  // unchanged).
  void ReplaceLive();
  const std::filesystem::path& StagedFile() const { return staged_; }

 private:
  void Discard();
  std::filesystem::path staged_;
  std::filesystem::path live_;
  bool done_ = false;
};

}  // namespace core::db
