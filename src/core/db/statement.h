// A prepared SQLite statement with UTF-16 text in and out. Owns the handle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/db/field_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace core::db {

class TStatement {
 public:
  TStatement() = default;
  // Prepares exactly one statement; text after it (other than blanks and a
  // semicolon) is refused, so no second statement can ride along.
  TStatement(sqlite3* db, std::u16string_view sql);
  ~TStatement();
  TStatement(TStatement&& other) noexcept;
  TStatement& operator=(TStatement&& other) noexcept;
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  bool Valid() const { return stmt_ != nullptr; }
  sqlite3_stmt* Handle() const { return stmt_; }

  int ParameterCount() const { return static_cast<int>(parameterNames_.size()); }
  // Name without its leading marker character (empty for "?").
  const std::u16string& ParameterName(int index1) const {
    return parameterNames_.at(static_cast<std::size_t>(index1 - 1));
  }
  void Bind(int index1, const TFieldValue& value);
  // Binds text without copying it: the caller keeps `value` alive and
  // unchanged until the statement is reset.
  void BindKept(int index1, const TFieldValue& value);
  // Resets and clears the bindings, so that a reused statement starts clean.
  void Reset();
  // True while a row is available.
  bool Step();
  int ColumnCount() const;
  std::u16string ColumnName(int column) const;
  // Declared type of a result column that reads a table column; empty otherwise.
  std::u16string ColumnDeclType(int column) const;
  TFieldValue Column(int column) const;
  // The same value written over `out`: text already there keeps its buffer,
  // so reading many rows into kept cells allocates only for longer texts.
  void ReadColumn(int column, TFieldValue& out) const;
  int Changes() const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<std::u16string> parameterNames_;  // read once: statements are bound many times
};

}  // namespace core::db
