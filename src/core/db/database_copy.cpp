#include "core/db/database_copy.h"

#include <sqlite3.h>

#include <chrono>
#include <cwctype>
#include <system_error>
#include <thread>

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

void RenameInto(const fs::path& temp, const fs::path& target) {
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw EDatabaseError("cannot write \"" + Utf8(target) + "\": " + ec.message());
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

void BackupDatabase(TADOConnection& live, const fs::path& target) {
  if (!live.Connected()) throw EDatabaseError("the database is not open");
  if (live.InTransaction()) throw EDatabaseError("a change to the database is still in progress");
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
  if (const std::error_code ec = CopyToTemp(from, temp))
    throw EDatabaseError("cannot copy \"" + Utf8(from) + "\" to \"" + Utf8(to) + "\": " + ec.message());
  RenameInto(temp, to);
}

namespace {

// The refusal of a chosen file, told as the program tells a database file
// it cannot open, about the chosen file (not the copy that was tried).
[[noreturn]] void Refuse(const fs::path& chosen, TOpenFailure reason, const std::string& detail, int version = 0) {
  const std::string message = "cannot restore from \"" + Utf8(chosen) + "\": " + detail;
  throw ERestoreRefused(message,
                        OpenFailureText(EDatabaseOpenError(message, chosen.u16string(), reason, detail, version)));
}

}  // namespace

TStagedRestore::TStagedRestore(const fs::path& chosen, const fs::path& live)
    : staged_(TempBeside(live, u".restore")), live_(live) {
  std::error_code ec;
  if (!fs::is_regular_file(chosen, ec)) Refuse(chosen, TOpenFailure::Missing, "");
  if (const std::error_code copied = CopyToTemp(chosen, staged_))
    Refuse(chosen, TOpenFailure::Inaccessible, copied.message());
  try {
    TADOConnection check(nullptr);
    check.Open(staged_.u16string());
    check.Close();
  } catch (const EDatabaseOpenError& e) {
    fs::remove(staged_, ec);
    Refuse(chosen, e.Reason, e.Detail, e.FileVersion);
  } catch (const EDatabaseError& e) {
    fs::remove(staged_, ec);
    Refuse(chosen, TOpenFailure::Other, e.what());
  }
}

TStagedRestore::~TStagedRestore() {
  if (done_) return;
  std::error_code ec;
  fs::remove(staged_, ec);
}

void TStagedRestore::ReplaceLive() {
  RenameInto(staged_, live_);
  done_ = true;
}

}  // namespace core::db
