#include "core/db/database_copy.h"

#include <sqlite3.h>

#include <chrono>
#include <cwctype>
#include <fstream>
#include <system_error>
#include <thread>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/open_failure.h"

namespace core::db {

namespace fs = std::filesystem;

namespace {

// How long a backup waits for writers of other connections to finish their
// commit before it gives up.
constexpr auto kBusyWait = std::chrono::seconds(10);

fs::path TempBeside(const fs::path& target, const char16_t* suffix) {
  fs::path temp = target;
  temp += std::u16string(suffix);
  return temp;
}

std::string Utf8(const fs::path& p) { return base::text::ToUtf8(p.u16string()); }

std::u16string Folded(const fs::path& p) {
  std::u16string text = p.generic_u16string();
  for (char16_t& c : text) c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path full = fs::absolute(p, ec);
  if (ec) full = p;
  fs::path canonical = fs::weakly_canonical(full, ec);
  return (ec ? full : canonical).lexically_normal();
}

// The files SQLite keeps beside a database: the rollback journal (the pages
// a transaction under way changed, as they were before it); in WAL
// mode the write-ahead log, which holds committed rows not yet written into
// the file itself, and its shared index (rebuilt from the log when missing).
constexpr const char16_t* kJournals[] = {u"-journal", u"-wal"};
constexpr const char16_t* kBeside[] = {u"-journal", u"-wal", u"-shm"};

void RemoveBeside(const fs::path& file) {
  std::error_code ec;
  for (const char16_t* suffix : kBeside) fs::remove(TempBeside(file, suffix), ec);
}

// A safety copy not finished: a database's name (".mdb"), a fourteen-digit
// stamp, ".bak.part".
bool IsUnfinishedSafetyCopy(const fs::path& name) {
  const std::u16string text = Folded(name);
  constexpr std::u16string_view kHead = u".mdb", kTail = u".bak.part";
  constexpr std::size_t kStamp = 14;
  if (text.size() < kHead.size() + kStamp + kTail.size() || !text.ends_with(kTail)) return false;
  const std::size_t stamp = text.size() - kTail.size() - kStamp;
  for (std::size_t i = stamp; i < stamp + kStamp; ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return text.compare(stamp - kHead.size(), kHead.size(), kHead) == 0;
}

// Removes the unfinished safety copies in the folder of `file`.
void RemoveUnfinishedSafetyCopies(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = Resolved(file).parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (IsUnfinishedSafetyCopy(it->path().filename())) fs::remove(it->path(), ignored);
  }
}

// Why a file could not be written or replaced, in words for the user that
// read on after the file's name.
std::u16string FileErrorText(const std::error_code& ec) {
  if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy) return u"文件正被其他程序使用";
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return u"文件没有写入权限，或正被其他程序使用";
  if (ec == std::errc::io_error) return u"文件读写出错，可能正被其他程序使用";
  if (ec == std::errc::read_only_file_system) return u"文件所在的磁盘只能读取";
  if (ec == std::errc::no_space_on_device) return u"文件所在的磁盘空间不足";
  if (ec == std::errc::no_such_file_or_directory) return u"文件或它的文件夹不存在";
  if (ec == std::errc::is_a_directory) return u"那里已有同名的文件夹";
  return u"文件无法替换（系统错误代码" + base::text::Decimal(ec.value()) + u"）";
}

bool ReadOnlyFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  return !ec && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Why `file` could not be replaced: a file one may write but not replace is
// held open by another program.
std::u16string ReplaceErrorText(const fs::path& file, const std::error_code& ec) {
  if (ReadOnlyFile(file)) return u"文件为只读属性";
  if (ec == std::errc::permission_denied && std::fstream(file, std::ios::in | std::ios::out | std::ios::binary))
    return u"文件正被其他程序使用";
  return FileErrorText(ec);
}

// A file's name as the user reads it in a message, in quotes.
std::u16string Shown(const fs::path& file) { return u"“" + file.lexically_normal().u16string() + u"”"; }

[[noreturn]] void CannotWrite(const fs::path& target, const std::string& detail, std::u16string why) {
  throw EToldDatabaseError("cannot write \"" + Utf8(target) + "\": " + detail,
                           u"无法写入" + Shown(target) + u"：" + why + u"。");
}

void RenameInto(const fs::path& temp, const fs::path& target) {
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    const std::error_code failure = ec;
    fs::remove(temp, ec);
    CannotWrite(target, failure.message(), ReplaceErrorText(target, failure));
  }
}

}  // namespace

std::u16string WithMdbExtension(std::u16string name) {
  if (name.size() >= 4) {
    std::u16string tail = name.substr(name.size() - 4);
    for (char16_t& c : tail)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (tail == u".MDB") return name;
  }
  return name + u".mdb";
}

bool SameFile(const fs::path& a, const fs::path& b) {
  if (Folded(Resolved(a)) == Folded(Resolved(b))) return true;
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

std::u16string BackupStamp(base::text::TDateTime t) {
  const std::string s = base::text::FormatDateTime("yyyymmddhhnnss", t);
  return std::u16string(s.begin(), s.end());
}

std::u16string SafetyCopyName(std::u16string_view fileName, base::text::TDateTime t) {
  return std::u16string(fileName) + BackupStamp(t) + u".bak";
}

void RemoveUnfinishedCopies(const fs::path& live) {
  std::error_code ec;
  const fs::path staged = TempBeside(live, u".restore");
  fs::remove(staged, ec);
  RemoveBeside(staged);
  RemoveUnfinishedSafetyCopies(live);
}

void BackupDatabase(TADOConnection& live, const fs::path& target) {
  if (!live.Connected()) throw EDatabaseError("the database is not open");
  if (live.InTransaction()) throw EDatabaseError("a change to the database is still in progress");
  RemoveUnfinishedCopies(fs::path(live.FileName()));
  const fs::path temp = TempBeside(target, u".part");
  std::error_code ec;
  fs::remove(temp, ec);
  sqlite3* copy = nullptr;
  int rc = sqlite3_open_v2(Utf8(temp).c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string reason;
  if (rc == SQLITE_OK) {
    if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", live.Handle(), "main")) {
      const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
      do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && std::chrono::steady_clock::now() < deadline);
      // Finishing reports the copy's own error, or SQLITE_OK once it is whole.
      const int step = rc;
      rc = sqlite3_backup_finish(backup);
      if (step != SQLITE_DONE) {
        rc = step;
        reason = sqlite3_errstr(step);
      }
    } else {
      rc = sqlite3_errcode(copy);
    }
  }
  if (rc != SQLITE_OK && reason.empty()) reason = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
  if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    reason = "the copy could not be closed";
  }
  if (rc != SQLITE_OK) {
    fs::remove(temp, ec);
    throw EDatabaseError("cannot copy the database to \"" + Utf8(target) + "\": " + reason);
  }
  RenameInto(temp, target);
}

namespace {

// Copies `from` to `temp` afresh; on failure no part of `temp` is left.
std::error_code CopyToTemp(const fs::path& from, const fs::path& temp) {
  std::error_code ec;
  fs::remove(temp, ec);
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return ec;
}

}  // namespace

void CopyFileInto(const fs::path& from, const fs::path& to) {
  const fs::path temp = TempBeside(to, u".part");
  if (const std::error_code ec = CopyToTemp(from, temp)) {
    // A new file refused while the one copied can be read: its folder
    // cannot be written.
    const bool folder = ec == std::errc::permission_denied && std::ifstream(from, std::ios::binary).is_open();
    CannotWrite(to, "cannot copy \"" + Utf8(from) + "\" there: " + ec.message(),
                folder ? u"它所在的文件夹不能写入（如光盘、写保护的U盘或只读的共享文件夹）" : FileErrorText(ec));
  }
  RenameInto(temp, to);
}

namespace {

constexpr char16_t kLiveUnchanged[] = u"现有数据库没有改动。";

[[noreturn]] void Refuse(const fs::path& chosen, const std::string& detail, std::u16string text) {
  throw ERestoreRefused("cannot restore from \"" + Utf8(chosen) + "\": " + detail, std::move(text));
}

// The refusal of a chosen file, told as the program tells a database file
// it cannot open, about the chosen file (not the copy that was tried).
[[noreturn]] void RefuseUnusable(const fs::path& chosen, TOpenFailure reason, const std::string& detail,
                                 int version = 0) {
  const EDatabaseOpenError failure("", chosen.u16string(), reason, detail, version);
  Refuse(chosen, detail,
         u"所选文件不是本系统可用的数据库，不能用来恢复，" + std::u16string(kLiveUnchanged) + u"\r\n" +
             OpenFailureText(failure));
}

// The first fault SQLite's full check of the file finds; empty when the
// file is whole.
std::string FirstFault(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  std::string fault;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    fault = text ? text : "";
    if (fault == "ok") fault.clear();
  } else {
    fault = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  return fault;
}

// Copies `from` to `to` afresh, writable whatever `from` allows.
std::error_code CopyWritable(const fs::path& from, const fs::path& to) {
  std::error_code ec = CopyToTemp(from, to);
  if (!ec) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return ec;
}

}  // namespace

TStagedRestore::TStagedRestore(const fs::path& chosen, const fs::path& live)
    : staged_(TempBeside(live, u".restore")), live_(live) {
  if (SameFile(chosen, live))
    Refuse(chosen, "it is the live database", u"所选的文件" + Shown(chosen) + u"就是正在使用的数据库，不需要恢复。");
  RemoveUnfinishedCopies(live);
  RemoveUnfinishedSafetyCopies(chosen);
  std::error_code ec;
  if (!fs::is_regular_file(chosen, ec)) RefuseUnusable(chosen, TOpenFailure::Missing, "");
  // A copy taken while a transaction was writing the file holds part of it;
  // the journal beside it undoes that part when the copy is first opened.
  // A database in WAL mode holds its latest committed rows in the log beside
  // it; opened, the copy takes them in and becomes one file again.
  std::error_code copied = CopyWritable(chosen, staged_);
  for (const char16_t* suffix : kJournals) {
    const fs::path journal = TempBeside(chosen, suffix);
    if (!copied && fs::is_regular_file(journal, ec)) copied = CopyWritable(journal, TempBeside(staged_, suffix));
  }
  if (copied) {
    Discard();
    RefuseUnusable(chosen, TOpenFailure::Inaccessible, copied.message());
  }
  try {
    TADOConnection check(nullptr);
    check.Open(staged_.u16string());
    if (const std::string fault = FirstFault(check.Handle()); !fault.empty()) {
      check.Close();
      Discard();
      Refuse(chosen, "it is damaged: " + fault,
             u"所选文件" + Shown(chosen) + u"已经损坏，不能用来恢复，" + kLiveUnchanged + u"\r\n（" +
                 base::text::FromUtf8(fault) + u"）");
    }
    check.Close();
    // Rows left in a log beside the copy would not go along with it.
    if (fs::exists(TempBeside(staged_, u"-wal"), ec)) {
      Discard();
      RefuseUnusable(chosen, TOpenFailure::Inaccessible, "its write-ahead log could not be taken into the copy");
    }
  } catch (const EDatabaseOpenError& e) {
    Discard();
    RefuseUnusable(chosen, e.Reason, e.Detail, e.FileVersion);
  } catch (const ERestoreRefused&) {
    throw;
  } catch (const EDatabaseError& e) {
    Discard();
    RefuseUnusable(chosen, TOpenFailure::Other, e.what());
  }
}

TStagedRestore::~TStagedRestore() {
  if (!done_) Discard();
}

void TStagedRestore::Discard() {
  std::error_code ec;
  fs::remove(staged_, ec);
  RemoveBeside(staged_);
}

void TStagedRestore::ReplaceLive() {
  std::error_code ec;
  RemoveBeside(staged_);
  fs::rename(staged_, live_, ec);
  if (ec) {
    throw ERestoreRefused("cannot replace \"" + Utf8(live_) + "\": " + ec.message(),
                          u"数据库恢复失败,数据库" + ReplaceErrorText(live_, ec) + u"。" + kLiveUnchanged);
  }
  done_ = true;
}

}  // namespace core::db
