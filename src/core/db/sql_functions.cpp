/*
 * Adds the scalar SQL functions year, month, day, format and stored_datetime to one connection.
 * Each reads its argument through DateOf: numbers are taken as day numbers and text is parsed as a
 * stored date. Each is registered for UTF-16 text as deterministic and innocuous, so SQLite may
 * use it in indexes and CHECK constraints.
 */
#include "core/db/sql_functions.h"

#include <sqlite3.h>

#include <optional>
#include <string>

#include "core/db/db_error.h"
#include "core/db/stored_date.h"

namespace core::db {
namespace {

// The text pointer is fetched before the byte count because the byte count is only valid for the
// conversion that was last asked for. Bytes are halved to get char16_t units, and SQL NULL gives
// an empty string.
std::u16string ValueText16(sqlite3_value* v) {
  const void* p = sqlite3_value_text16(v);
  const int bytes = sqlite3_value_bytes16(v);
  if (!p) return {};
  return std::u16string(static_cast<const char16_t*>(p), static_cast<std::size_t>(bytes) / 2);
}

void ResultText16(sqlite3_context* ctx, const std::u16string& s) {
  // SQLITE_TRANSIENT makes SQLite copy the text, since `s` is often a temporary that is gone once
  // this returns.
  sqlite3_result_text16(ctx, s.data(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
}

// Only the space character counts as blank, so text holding a tab is not blank. Empty text is
// blank, because the search returns npos.
bool IsBlank(const std::u16string& s) { return s.find_first_not_of(u' ') == std::u16string::npos; }

// Integers and floats are read as day numbers and text is parsed as a stored date. Blobs, NULL and
// text that ParseStoredDate rejects give nullopt.
std::optional<TStoredDate> DateOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return StoredDateFromDayNumber(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return ParseStoredDate(ValueText16(v));
    default:
      return std::nullopt;
  }
}

// `Part` picks the int field of TStoredDate to return, so there is one instance for each
// registered function. Non-dates give NULL, not an error.
template <int TStoredDate::*Part>
void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (auto d = DateOf(argv[0])) sqlite3_result_int(ctx, (*d).*Part);
  else sqlite3_result_null(ctx);
}

void Format(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  if (auto d = DateOf(argv[0])) ResultText16(ctx, FormatDatePattern(*d, ValueText16(argv[1])));
  else ResultText16(ctx, ValueText16(argv[0]));  // not a date: the value as text, as Jet formats other values
}

void StoredDateTime(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  if (type == SQLITE_TEXT) {
    // Already in the stored form: the common case, answered without copying.
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const auto length = static_cast<std::size_t>(sqlite3_value_bytes16(argv[0])) / sizeof(char16_t);
    if (p && IsStoredDateText(std::u16string_view(p, length))) {
      sqlite3_result_value(ctx, argv[0]);
      return;
    }
  }
  // Blank text is tested only after the stored-form fast path, so it becomes NULL rather than an
  // error.
  if (type == SQLITE_TEXT && IsBlank(ValueText16(argv[0]))) {
    sqlite3_result_null(ctx);
    return;
  }
  if (auto d = DateOf(argv[0])) {
    ResultText16(ctx, FormatStoredDate(*d));
    return;
  }
  // The UTF-8 form of the value is used so it can go into the error message.
  const std::string message = std::string("not a date-time value: ") +
                              reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  sqlite3_result_error(ctx, message.c_str(), -1);
}

void Register(sqlite3* db, const char* name, int argc, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
  const int rc = sqlite3_create_function_v2(db, name, argc, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, fn,
                                            nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw EDatabaseError(std::string("cannot register SQL function ") + name);
}

}  // namespace

void RegisterSqlFunctions(sqlite3* db) {
  Register(db, "year", 1, &DatePart<&TStoredDate::year>);
  Register(db, "month", 1, &DatePart<&TStoredDate::month>);
  Register(db, "day", 1, &DatePart<&TStoredDate::day>);
  Register(db, "format", 2, &Format);
  Register(db, "stored_datetime", 1, &StoredDateTime);
}

}  // namespace core::db
