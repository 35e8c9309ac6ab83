// The first column of a select's first row as text, for tests that look at
// what a page or a store left in the database: "<none>" when there is no row,
// "<null>" when the value is null. Also every row of a select as one text.
#pragma once

#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/db/query.h"

namespace testing_db {

inline std::u16string FirstValue(core::db::TADOConnection* connection, const std::u16string& sql) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(connection);
  q.SetSQL(sql);
  q.Open();
  if (q.IsEmpty()) return u"<none>";
  return q.Fields(0).IsNull() ? u"<null>" : q.Fields(0).AsString();
}

// The first value read as a whole number (a count).
inline int FirstNumber(core::db::TADOConnection* connection, const std::u16string& sql) {
  return std::stoi(base::text::ToUtf8(FirstValue(connection, sql)));
}

// Every row of a select, its columns as text joined by "|".
inline std::vector<std::u16string> RowTexts(core::db::TADOConnection* connection, const std::u16string& sql) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(connection);
  q.SetSQL(sql);
  q.Open();
  std::vector<std::u16string> rows;
  for (; !q.Eof(); q.Next()) {
    std::u16string row;
    for (int f = 0; f < q.FieldCount(); ++f) row += (f ? u"|" : u"") + q.Fields(f).AsString();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace testing_db
