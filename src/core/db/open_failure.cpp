/*
 * Builds the message for a failed database open: the normalized path, a fixed phrase for each
 * reason, and SQLite's text on a second line only when it adds to that phrase.
 */
#include "core/db/open_failure.h"

#include <filesystem>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/db/schema.h"

namespace core::db {

namespace {

std::u16string ReasonText(const EDatabaseOpenError& error) {
  switch (error.Reason) {
    case TOpenFailure::Missing:
      return u"文件不存在";
    case TOpenFailure::Inaccessible:
      return u"文件无法读写，可能正被其他程序使用，或没有访问权限";
    case TOpenFailure::Locked:
      return u"文件被其他程序锁定";
    case TOpenFailure::NotDatabase:
      return u"文件不是本程序的数据库，或已经损坏";
    case TOpenFailure::OtherVersion:
      // The version phrase carries both numbers, the file's FileVersion and the program's
      // kSchemaVersion.
      return u"数据库文件的版本为" + base::text::Decimal(error.FileVersion) + u"，本程序需要版本" +
             base::text::Decimal(kSchemaVersion) + u"（文件属于其他版本的程序）";
    case TOpenFailure::Other:
      break;
  }
  // Other, and any value outside the listed reasons, falls through to the generic phrase.
  return u"数据库出错";
}

// A missing file and another version are fully said in words.
bool DetailAddsSomething(const EDatabaseOpenError& error) {
  // An empty Detail is also left out, so the message never ends in an empty bracketed line.
  return !error.Detail.empty() && error.Reason != TOpenFailure::Missing &&
         error.Reason != TOpenFailure::OtherVersion;
}

}  // namespace

std::u16string OpenFailureText(const EDatabaseOpenError& error) {
  // lexically_normal works on the text alone without touching the disk, so "D:\a\..\b.mdb" shows
  // as "D:\b.mdb".
  const std::u16string file = std::filesystem::path(error.FileName).lexically_normal().u16string();
  std::u16string text = u"无法打开数据库文件“" + file + u"”：" + ReasonText(error) + u"。";
  if (DetailAddsSomething(error)) text += u"\r\n（" + base::text::FromUtf8(error.Detail) + u"）";
  return text;
}

}  // namespace core::db
