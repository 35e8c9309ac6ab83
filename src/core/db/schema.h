// The database file's tables, column defaults, date checks and the rows
// it is delivered with. Only the delivery tool and tests create files; the
// program itself never creates or alters tables.
#pragma once

#include <string>
#include <string_view>

namespace core::db {

// Schema version kept in the file's user_version.
inline constexpr int kSchemaVersion = 4;
// The oldest version a file is brought up to date from when opened, one
// step a version: version 3 indexes the customer columns the caller lookup
// searches, version 4 the call columns a caller's history searches.
inline constexpr int kOldestUpgradableSchemaVersion = 2;

// The statements that make the tables, defaults and date checks.
std::u16string SchemaSql();
// The statements that bring a file of version `from` (at least
// kOldestUpgradableSchemaVersion, below kSchemaVersion) to kSchemaVersion,
// every step in turn, user_version included; run in one transaction, they
// keep every row. Empty for any other version.
std::u16string UpgradeSql(int from);
// The rows a new database holds: the built-in folders 1 to 4 and the five
// user-defined customer field rows.
std::u16string_view DeliveredRowsSql();

// Makes a new database file with the schema and the delivered rows. The file
// is built beside the target and renamed into place when complete, so a
// failure leaves no half-made database. Raises EDatabaseError when the file
// already exists (an existing database is never replaced) or cannot be made.
void CreateDeliveredDatabase(const std::u16string& fileName);

}  // namespace core::db
