/*
 * Wraps one SQLite prepared statement for UTF-16 text. The constructor prepares exactly one
 * statement, refuses any further statement in the text, and reads the parameter names once. A
 * caller binds 1-based parameters with Bind or BindKept, calls Step until it returns false, and
 * reads each row with Column or ReadColumn. Reset clears the statement for reuse. Moving an object
 * hands over the handle and leaves the source invalid, and the destructor finalizes whatever
 * handle is held.
 */
#include "core/db/statement.h"

#include <sqlite3.h>

#include <utility>

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// SQLite gives the length in bytes, so it is halved into UTF-16 units. A null pointer, as for a
// NULL value, yields empty text.
std::u16string FromUtf16Ptr(const void* p, int bytes) {
  if (!p) return {};
  return std::u16string(static_cast<const char16_t*>(p), static_cast<std::size_t>(bytes) / sizeof(char16_t));
}

// A semicolon counts as blank, so "select 1;;" still passes as one statement.
bool OnlyBlanks(const char16_t* begin, const char16_t* end) {
  for (const char16_t* p = begin; p < end; ++p)
    if (*p != u' ' && *p != u'\t' && *p != u'\r' && *p != u'\n' && *p != u';') return false;
  return true;
}

}  // namespace

TStatement::TStatement(sqlite3* db, std::u16string_view sql) : db_(db) {
  const void* tail = nullptr;
  // The length passed is in bytes. On success, tail points just past the first statement in the
  // text.
  const int rc = sqlite3_prepare16_v2(db, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)), &stmt_, &tail);
  if (rc != SQLITE_OK) {
    std::string message = Cat("cannot prepare \"", base::text::ToUtf8(sql), "\": ", sqlite3_errmsg(db));
    // A handle left by a failed prepare is released; finalizing a null handle is a no-op in
    // SQLite.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw EDatabaseError(message);
  }
  const char16_t* rest = static_cast<const char16_t*>(tail);
  // Anything after the first statement other than spaces, tabs, line breaks or semicolons means a
  // second statement, and the prepared one is dropped before throwing.
  if (rest && !OnlyBlanks(rest, sql.data() + sql.size())) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw EDatabaseError(Cat("more than one statement in \"", base::text::ToUtf8(sql), "\""));
  }
  // SQLite returns a null handle without an error when the text holds no SQL, such as empty text
  // or only a comment.
  if (!stmt_) throw EDatabaseError(Cat("no statement in \"", base::text::ToUtf8(sql), "\""));
  const int count = sqlite3_bind_parameter_count(stmt_);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt_, i);
    // SQLite reports names with their marker, as in ":id", so the first character is cut off. A
    // bare "?" has no name and stores empty; "?3" stores "3".
    parameterNames_.push_back(name && *name ? base::text::FromUtf8(name + 1) : std::u16string());
  }
}

TStatement::~TStatement() { sqlite3_finalize(stmt_); }

TStatement::TStatement(TStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      parameterNames_(std::move(other.parameterNames_)) {}

TStatement& TStatement::operator=(TStatement&& other) noexcept {
  if (this != &other) {
    // The handle this object held is finalized before it takes over the other's.
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    parameterNames_ = std::move(other.parameterNames_);
  }
  return *this;
}

void TStatement::Bind(int index1, const TFieldValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(value)) {
    rc = sqlite3_bind_null(stmt_, index1);
  } else if (auto i = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(stmt_, index1, *i);
  } else if (auto d = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(stmt_, index1, *d);
  } else {
    const auto& s = std::get<std::u16string>(value);
    // With SQLITE_TRANSIENT, SQLite copies the text, so the caller's string may change or go away
    // right after this call.
    rc = sqlite3_bind_text16(stmt_, index1, s.data(), static_cast<int>(s.size() * sizeof(char16_t)),
                             SQLITE_TRANSIENT);
  }
  CheckSqlite(db_, rc, "cannot bind a parameter");
}

void TStatement::BindKept(int index1, const TFieldValue& value) {
  const auto* s = std::get_if<std::u16string>(&value);
  if (!s) {
    Bind(index1, value);
    return;
  }
  // With SQLITE_STATIC, SQLite reads the caller's buffer in place, which is why the text must
  // outlive the binding.
  CheckSqlite(db_,
              sqlite3_bind_text16(stmt_, index1, s->data(), static_cast<int>(s->size() * sizeof(char16_t)),
                                  SQLITE_STATIC),
              "cannot bind a parameter");
}

void TStatement::Reset() {
  sqlite3_reset(stmt_);
  // Clearing sets every parameter back to NULL, so a value not bound again cannot carry over from
  // the last use.
  sqlite3_clear_bindings(stmt_);
}

bool TStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The message is copied before the reset so the text thrown is the one the failed step left
  // behind.
  std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(stmt_);
  throw EDatabaseError(message);
}

int TStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::u16string TStatement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? base::text::FromUtf8(name) : std::u16string();
}

std::u16string TStatement::ColumnDeclType(int column) const {
  const char* t = sqlite3_column_decltype(stmt_, column);
  return t ? base::text::FromUtf8(t) : std::u16string();
}

TFieldValue TStatement::Column(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return std::monostate{};
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, column);
    // Text and blob values alike are read as UTF-16 text.
    default: {
      const void* p = sqlite3_column_text16(stmt_, column);
      return FromUtf16Ptr(p, sqlite3_column_bytes16(stmt_, column));
    }
  }
}

void TStatement::ReadColumn(int column, TFieldValue& out) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      out = std::monostate{};
      return;
    case SQLITE_INTEGER:
      out = static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
      return;
    case SQLITE_FLOAT:
      out = sqlite3_column_double(stmt_, column);
      return;
    default: {
      const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
      // A null pointer, as SQLite can return for an empty value, is read as empty text of length
      // 0.
      const std::size_t length = p ? static_cast<std::size_t>(sqlite3_column_bytes16(stmt_, column)) / sizeof(char16_t) : 0;
      if (auto* text = std::get_if<std::u16string>(&out)) text->assign(p ? p : u"", length);
      else out.emplace<std::u16string>(p ? p : u"", length);
      return;
    }
  }
}

// Counts rows changed by the latest INSERT, UPDATE or DELETE on the whole connection, not on this
// statement alone.
int TStatement::Changes() const { return sqlite3_changes(db_); }

}  // namespace core::db
