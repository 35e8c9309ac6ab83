// SQL functions that SQLite lacks and the program's statements use, with
// the meaning the statements expect of them:
//   month(d), day(d), year(d)  parts of a stored date; null for null or non-dates
//   format(d, pattern)        a date in a pattern such as 'yyyy-mm-dd'
//   stored_datetime(v)        v in the one stored date form (see stored_date.h);
//                              null and blank text give null, other text that is
//                              no date is an error (for statements that bring
//                              a whole column to the stored form).
#pragma once

struct sqlite3;

namespace core::db {

void RegisterSqlFunctions(sqlite3* db);

}  // namespace core::db
