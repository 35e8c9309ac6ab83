// The database file's tables, column defaults, date checks and the rows
// it is delivered with. Only the delivery tool and tests create files; the
// program itself never creates or alters tables.
#pragma once

#include <string>
#include <string_view>

namespace core::db {

// Schema version kept in the file's user_version.
inline constexpr int kSchemaVersion = 3;
// The one older version a file is brought up to date from when opened
// (version 3 indexes the customer columns the caller lookup searches).
inline constexpr int kUpgradableSchemaVersion = 2;

// The statements that make the tables, defaults and date checks.
std::u16string SchemaSql();
// The statements that bring a kUpgradableSchemaVersion file to
// kSchemaVersion, user_version included; run in one transaction, they keep
// every row.
std::u16string_view UpgradeSql();
// The rows a new database holds: the built-in folders 1 to 4 and the five
// user-defined customer field rows.
std::u16string_view DeliveredRowsSql();

// Makes a new database file with the schema and the delivered rows. The file
// is built beside the target and renamed into place when complete, so a
// failure leaves no half-made database. Raises EDatabaseError when the file
// already exists (an existing database is never replaced) or cannot be made.
void CreateDeliveredDatabase(const std::u16string& fileName);

}  // namespace core::db
