// What the user is told when the database file cannot be opened: the file,
// the reason in words, and SQLite's own text where it adds something.
#pragma once

#include <string>

#include "core/db/db_error.h"

namespace core::db {

// "无法打开数据库文件“D:\程序\database\data.mdb”：文件不存在。" and, for reasons
// SQLite can say more about, a second line with its text. The path is shown
// without "..".
std::u16string OpenFailureText(const EDatabaseOpenError& error);

}  // namespace core::db
