/*
 * Runs VACUUM on the open connection, after refusing a closed connection or an open transaction.
 * It reports the file size read before and after the run. Each failure is raised with an English
 * detail and a reason written for the user.
 */
#include "core/db/database_compact.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "base/text/encoding.h"
#include "core/db/connection.h"

namespace core::db {

namespace {

std::uintmax_t SizeOf(const std::u16string& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(file), ec);
  // A size that cannot be read counts as 0, so Before or After may be 0 instead of raising.
  return ec ? 0 : size;
}

// Why SQLite could not rewrite the file, in words for the user.
std::u16string ReasonText(int rc) {
  // Extended codes keep the primary code in the low byte, so for example SQLITE_IOERR_WRITE maps
  // like SQLITE_IOERR. An unlisted code gives empty text.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return u"数据库正被其他程序使用";
    case SQLITE_FULL:
      return u"磁盘空间不足";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      return u"数据库文件或临时文件无法写入";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return u"数据库文件已经损坏";
    default:
      return {};
  }
}

[[noreturn]] void Fail(const std::string& detail, const std::u16string& reason) {
  throw EToldDatabaseError("cannot compact the database: " + detail, reason);
}

}  // namespace

TCompactResult CompactDatabase(TADOConnection& live) {
  if (!live.Connected()) Fail("the database is not open", u"数据库没有打开");
  if (live.InTransaction()) Fail("a change to the database is still in progress", u"数据库正在修改中");
  TCompactResult result;
  result.Before = SizeOf(live.FileName());
  sqlite3* db = live.Handle();
  if (const int rc = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr); rc != SQLITE_OK)
  {
    const std::string detail = sqlite3_errmsg(db);
    const std::u16string reason = ReasonText(sqlite3_extended_errcode(db));
    // SQLite's own words where no plainer ones fit.
    Fail(detail, reason.empty() ? u"数据库出错（" + base::text::FromUtf8(detail) + u"）" : reason);
  }
  result.After = SizeOf(live.FileName());
  return result;
}

}  // namespace core::db
