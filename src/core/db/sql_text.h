// Reading SQL text without running it: the named parameters a statement
// uses, and whether it is a plain select over one table (the only kind of
// result set whose rows can be edited, posted and deleted in place).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core::db {

// ":name" markers outside literals, quoted names and comments, in order of
// first use; names that differ only in ASCII case are one parameter.
std::vector<std::u16string> ParameterNames(std::u16string_view sql);

struct TSelectItem {
  enum class Kind { Star, Column, Expression };
  Kind kind = Kind::Expression;
  std::u16string column;  // Column: the table column it reads
};

struct TSelectShape {
  bool singleTable = false;    // select ... from one table, no join/group/compound/aggregate
  std::u16string table;        // unquoted table name
  std::vector<TSelectItem> items;
  std::size_t listEnd = 0;  // offset of FROM, just past the select list
  std::size_t fromEnd = 0;  // just past the table name and its alias
};

TSelectShape ParseSelectShape(std::u16string_view sql);

// A value that an INSERT or UPDATE writes, standing alone, into a named
// column: a VALUES item in the place of a listed column, or the right side
// of "column = value" in a SET list. Only ":name" parameters and quoted
// literals are listed; expressions are not.
struct TWrittenValue {
  std::u16string column;
  std::u16string parameter;   // without its marker; empty for a literal
  std::size_t literalBegin = 0;  // a literal's span in the text, quotes included
  std::size_t literalEnd = 0;
  std::u16string literal;     // a literal's text, quotes removed
};

struct TWriteShape {
  std::u16string table;  // unquoted; empty when the text is no INSERT or UPDATE of a table
  std::vector<TWrittenValue> values;
};

TWriteShape ParseWriteShape(std::u16string_view sql);

// Names compare without regard to ASCII case, as SQL names do.
bool SameSqlName(std::u16string_view a, std::u16string_view b);
// "name" with embedded quotes doubled.
std::u16string QuoteSqlName(std::u16string_view name);

}  // namespace core::db
