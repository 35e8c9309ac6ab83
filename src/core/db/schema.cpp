#include "core/db/schema.h"

#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/sql_functions.h"
#include "core/db/text_cat.h"
#include "core/db/value_convert.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// Jet types map to SQL type names that the query component reads back as
// field types: AutoNumber INTEGER PRIMARY KEY AUTOINCREMENT, Long INT,
// Short SMALLINT, Double DOUBLE, Date DATETIME, Yes/No BOOLEAN, Text(n)
// VARCHAR(n). Text lengths are declared, not enforced: SQLite never cuts a
// value short, so nothing written (a long number-list path, say) is lost.
//
// Every date column holds the one stored form "YYYY-MM-DD hh:mm:ss". The
// query component brings the forms writers hand over to it as it binds them;
// the column's CHECK only refuses what has another shape (a write that went
// around the query component), which costs one pattern match per row.
constexpr char16_t kSchema[] = uR"sql(
CREATE TABLE smssendlist (
  "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
  loginid VARCHAR(50),
  sendlist VARCHAR(100),
  sendtext VARCHAR(140),
  sendtime DATETIME CHECK (sendtime IS NULL OR sendtime GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  schetime VARCHAR(50),
  listcount DOUBLE,
  committime DATETIME CHECK (committime IS NULL OR committime GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  "sequence" VARCHAR(20),
  smsfolder INT,
  sendstatus SMALLINT,
  smstype VARCHAR(50) DEFAULT '发送',
  "read" INT DEFAULT 0
);
CREATE INDEX smssendlist_folder ON smssendlist (loginid, smsfolder);
CREATE TABLE smsfolder (
  smsfolderid INT PRIMARY KEY,
  smsfoldername VARCHAR(20),
  smsfoldertype SMALLINT DEFAULT 1
);
CREATE TABLE phrase (
  phrasetypeID INT,
  phrasetext VARCHAR(160)
);
CREATE TABLE phrasetype (
  phrasetypeID INT PRIMARY KEY,
  phrasetypeName VARCHAR(20)
);
CREATE TABLE customer (
  customerid INTEGER PRIMARY KEY AUTOINCREMENT,
  customergroupid VARCHAR(255),
  name VARCHAR(30),
  mobile VARCHAR(12),
  sex VARCHAR(2),
  birthday DATETIME CHECK (birthday IS NULL OR birthday GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  fposition VARCHAR(20),
  company VARCHAR(50),
  address VARCHAR(50),
  postcode VARCHAR(6),
  txtuserdef1 VARCHAR(50),
  txtuserdef2 VARCHAR(50),
  txtuserdef3 VARCHAR(50),
  txtuserdef4 VARCHAR(50),
  txtuserdef5 VARCHAR(50)
);
CREATE INDEX customer_mobile ON customer (mobile);
CREATE INDEX customer_txtuserdef1 ON customer (txtuserdef1);
CREATE INDEX customer_txtuserdef2 ON customer (txtuserdef2);
CREATE TABLE customergroup (
  customergroupid INT PRIMARY KEY,
  customergroupname VARCHAR(20)
);
CREATE TABLE customeruserdef (
  fieldname VARCHAR(50) PRIMARY KEY,
  fieldcaption VARCHAR(50),
  beused BOOLEAN DEFAULT 0
);
CREATE TABLE callHistory (
  callid INTEGER PRIMARY KEY AUTOINCREMENT,
  customerId INT,
  callnum VARCHAR(20),
  calltime DATETIME CHECK (calltime IS NULL OR calltime GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  intime DATETIME CHECK (intime IS NULL OR intime GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  days INT,
  roomtype VARCHAR(20),
  roomcount INT,
  hadin VARCHAR(6)
);
CREATE INDEX callHistory_calltime ON callHistory (calltime);
CREATE INDEX callHistory_customerId ON callHistory (customerId);
CREATE INDEX callHistory_callnum ON callHistory (callnum);
CREATE TABLE roomtype (
  typename VARCHAR(20)
);
CREATE TABLE subaccount (
  "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
  parentid VARCHAR(50),
  name VARCHAR(50),
  type VARCHAR(50),
  balance VARCHAR(50),
  loginid VARCHAR(50),
  phone VARCHAR(50),
  address VARCHAR(50),
  status VARCHAR(50)
);
)sql";

// Folder names and field captions are the user's to change afterwards.
constexpr char16_t kDeliveredRows[] = uR"sql(
INSERT INTO smsfolder (smsfolderid, smsfoldername, smsfoldertype) VALUES
  (1, '收件箱', 0), (2, '已发送', 0), (3, '发送失败', 0), (4, '待发送', 0);
INSERT INTO customeruserdef (fieldname, fieldcaption, beused) VALUES
  ('txtuserdef1', '自定义字段1', 0), ('txtuserdef2', '自定义字段2', 0), ('txtuserdef3', '自定义字段3', 0),
  ('txtuserdef4', '自定义字段4', 0), ('txtuserdef5', '自定义字段5', 0);
)sql";

// The steps from each older version to the next, oldest first.
constexpr const char16_t* kUpgradeSteps[] = {
    // Version 2 to 3: the caller lookup's columns indexed.
    uR"sql(
CREATE INDEX customer_txtuserdef1 ON customer (txtuserdef1);
CREATE INDEX customer_txtuserdef2 ON customer (txtuserdef2);
PRAGMA user_version=3;
)sql",
    // Version 3 to 4: a caller's history, by customer or by number.
    uR"sql(
CREATE INDEX callHistory_customerId ON callHistory (customerId);
CREATE INDEX callHistory_callnum ON callHistory (callnum);
PRAGMA user_version=4;
)sql",
};
static_assert(std::size(kUpgradeSteps) == kSchemaVersion - kOldestUpgradableSchemaVersion,
              "one upgrade step for every version since the oldest upgradable one");

void Exec(sqlite3* db, std::u16string_view sql) {
  const std::string text = base::text::ToUtf8(sql);
  CheckSqlite(db, sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), "cannot make the database");
}

void BuildFile(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  const std::string name = base::text::ToUtf8(path.u16string());
  const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  try {
    CheckSqlite(db, rc, "cannot create \"" + name + "\"");
    RegisterSqlFunctions(db);
    // Text is kept as UTF-16, the program's own form, so reading a large
    // result converts nothing.
    const std::u16string version = IntegerText(kSchemaVersion);
    Exec(db, Cat16(u"PRAGMA encoding='UTF-16le'; PRAGMA journal_mode=DELETE; PRAGMA user_version=", version,
                   u"; BEGIN;"));
    Exec(db, SchemaSql());
    Exec(db, DeliveredRowsSql());
    Exec(db, u"COMMIT;");
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
  CheckSqlite(db, sqlite3_close(db), "cannot close \"" + name + "\"");
}

}  // namespace

std::u16string SchemaSql() { return kSchema; }
std::u16string_view DeliveredRowsSql() { return kDeliveredRows; }
std::u16string UpgradeSql(int from) {
  std::u16string sql;
  if (from < kOldestUpgradableSchemaVersion) return sql;
  for (int v = from; v < kSchemaVersion; ++v) sql += kUpgradeSteps[v - kOldestUpgradableSchemaVersion];
  return sql;
}

void CreateDeliveredDatabase(const std::u16string& fileName) {
  namespace fs = std::filesystem;
  const fs::path target(fileName);
  std::error_code ec;
  if (fs::exists(target, ec) || ec)
    throw EDatabaseError(Cat("\"", base::text::ToUtf8(fileName), "\" already exists; an existing database is never replaced"));
  fs::path temp = target;
  temp += u".new";
  fs::remove(temp, ec);
  try {
    BuildFile(temp);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw EDatabaseError(Cat("cannot move the new database into \"", base::text::ToUtf8(fileName), "\""));
  }
}

}  // namespace core::db
