// The delivered file's tables and columns, checked against the list of the
// local database's schema written out by hand (table, column, type, length,
// default): a renamed, retyped, reordered, missing or extra column fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "db_fixture.h"

namespace {

using dbtest::DbTest;

// Column types as the schema names them: AutoNumber, Long, Short, Double,
// Date, Yes/No, Text (with its length; 20 where none is stated), and
// "Integer" where only "an integer" is said (Long or Short will do).
struct Column {
  const char16_t* name;
  const char16_t* type;
  int length;               // Text only
  const char16_t* deflt;    // the stated default as SQL text; nullptr: none stated
};

// The columns are listed in declaration order; the test compares them position by position.
struct Table {
  const char16_t* name;
  std::vector<Column> columns;
};

// The position in each columns list is the column's position in the table. The order of tables
// does not matter, because both name lists are sorted before they are compared.
const Table kTables[] = {
    {u"smssendlist",
     {{u"编号", u"AutoNumber", 0, nullptr},
      {u"loginid", u"Text", 50, nullptr},
      {u"sendlist", u"Text", 100, nullptr},
      {u"sendtext", u"Text", 140, nullptr},
      {u"sendtime", u"Date", 0, nullptr},
      {u"schetime", u"Text", 50, nullptr},
      {u"listcount", u"Double", 0, nullptr},
      {u"committime", u"Date", 0, nullptr},
      {u"sequence", u"Text", 20, nullptr},
      {u"smsfolder", u"Long", 0, nullptr},
      {u"sendstatus", u"Short", 0, nullptr},
      {u"smstype", u"Text", 50, u"'发送'"},
      {u"read", u"Long", 0, nullptr}}},
    {u"smsfolder",
     {{u"smsfolderid", u"Long", 0, nullptr},
      {u"smsfoldername", u"Text", 20, nullptr},
      // A folder the user makes is written without a type and is type 1.
      {u"smsfoldertype", u"Integer", 0, u"1"}}},
    {u"phrase", {{u"phrasetypeID", u"Long", 0, nullptr}, {u"phrasetext", u"Text", 160, nullptr}}},
    {u"phrasetype", {{u"phrasetypeID", u"Long", 0, nullptr}, {u"phrasetypeName", u"Text", 20, nullptr}}},
    {u"customer",
     {{u"customerid", u"AutoNumber", 0, nullptr},
      {u"customergroupid", u"Text", 255, nullptr},
      {u"name", u"Text", 30, nullptr},
      {u"mobile", u"Text", 12, nullptr},
      {u"sex", u"Text", 2, nullptr},
      {u"birthday", u"Date", 0, nullptr},
      {u"fposition", u"Text", 20, nullptr},
      {u"company", u"Text", 50, nullptr},
      {u"address", u"Text", 50, nullptr},
      {u"postcode", u"Text", 6, nullptr},
      {u"txtuserdef1", u"Text", 50, nullptr},
      {u"txtuserdef2", u"Text", 50, nullptr},
      {u"txtuserdef3", u"Text", 50, nullptr},
      {u"txtuserdef4", u"Text", 50, nullptr},
      {u"txtuserdef5", u"Text", 50, nullptr}}},
    {u"customergroup", {{u"customergroupid", u"Long", 0, nullptr}, {u"customergroupname", u"Text", 20, nullptr}}},
    {u"customeruserdef",
     {{u"fieldname", u"Text", 50, nullptr}, {u"fieldcaption", u"Text", 50, nullptr}, {u"beused", u"Yes/No", 0, nullptr}}},
    {u"callHistory",
     {{u"callid", u"AutoNumber", 0, nullptr},
      {u"customerId", u"Long", 0, nullptr},
      {u"callnum", u"Text", 20, nullptr},
      {u"calltime", u"Date", 0, nullptr},
      {u"intime", u"Date", 0, nullptr},
      {u"days", u"Long", 0, nullptr},
      {u"roomtype", u"Text", 20, nullptr},
      {u"roomcount", u"Long", 0, nullptr},
      {u"hadin", u"Text", 6, nullptr}}},
    {u"roomtype", {{u"typename", u"Text", 20, nullptr}}},
    {u"subaccount",
     {{u"编号", u"AutoNumber", 0, nullptr},
      {u"parentid", u"Text", 50, nullptr},
      {u"name", u"Text", 50, nullptr},
      {u"type", u"Text", 50, nullptr},
      {u"balance", u"Text", 50, nullptr},
      {u"loginid", u"Text", 50, nullptr},
      {u"phone", u"Text", 50, nullptr},
      {u"address", u"Text", 50, nullptr},
      {u"status", u"Text", 50, nullptr}}},
};

// Converts to UTF-8 so names can be compared and streamed into gtest failure messages as
// std::string.
std::string Utf8(std::u16string_view s) { return base::text::ToUtf8(s); }

// The schema's type of a column, from the file's declared SQL type.
std::u16string KindOf(const std::u16string& declared, bool primaryKey, int& length) {
  // Sets length only for VARCHAR(n); every other kind leaves it 0.
  length = 0;
  // INTEGER counts as AutoNumber only when it is the primary key. A non-key INTEGER falls through
  // to "unknown type INTEGER".
  if (declared == u"INTEGER" && primaryKey) return u"AutoNumber";
  if (declared == u"INT") return u"Long";
  if (declared == u"SMALLINT") return u"Short";
  if (declared == u"DOUBLE") return u"Double";
  if (declared == u"DATETIME") return u"Date";
  if (declared == u"BOOLEAN") return u"Yes/No";
  if (declared.starts_with(u"VARCHAR(") && declared.ends_with(u")")) {
    // Reads the digits between "VARCHAR(" (8 characters) and the closing ")" in base 10:
    // VARCHAR(140) gives 1, then 14, then 140.
    for (std::size_t i = 8; i + 1 < declared.size(); ++i) length = length * 10 + (declared[i] - u'0');
    return u"Text";
  }
  // This text never equals an expected kind, so the comparison fails and shows the declared type.
  return u"unknown type " + declared;
}

TEST_F(DbTest, EveryTableHasExactlyTheSchemasColumns) {
  std::vector<std::u16string> listed;
  for (const Table& table : kTables) {
    listed.push_back(table.name);
    auto& info = Query(u"PRAGMA table_info(\"" + std::u16string(table.name) + u"\")");
    info.Open();
    std::size_t i = 0;
    for (; !info.Eof(); info.Next(), ++i) {
      const std::u16string name = info.FieldByName(u"name").AsString();
      // Extra columns are reported and skipped. i keeps counting, so the count check after the
      // loop fails as well.
      if (i >= table.columns.size()) {
        ADD_FAILURE() << Utf8(table.name) << ": extra column " << Utf8(name);
        continue;
      }
      const Column& want = table.columns[i];
      const std::string where = Utf8(table.name) + "." + Utf8(want.name);
      EXPECT_EQ(Utf8(name), Utf8(want.name)) << where << " (column " << i << ")";
      int length = 0;
      const std::u16string kind =
          KindOf(info.FieldByName(u"type").AsString(), info.FieldByName(u"pk").AsInteger() != 0, length);
      // "Integer" accepts either Long or Short.
      if (std::u16string(want.type) == u"Integer") {
        EXPECT_TRUE(kind == u"Long" || kind == u"Short") << where << ": " << Utf8(kind);
      } else {
        EXPECT_EQ(Utf8(kind), Utf8(want.type)) << where;
      }
      // Length is checked only for Text columns; a kind mismatch has already failed above.
      if (kind == u"Text") {
        EXPECT_EQ(length, want.length) << where;
      }
      // dflt_value is compared only when a default is stated. It is the default's SQL text, quotes
      // included, as in the smstype entry.
      if (want.deflt) {
        EXPECT_EQ(Utf8(info.FieldByName(u"dflt_value").AsString()), Utf8(want.deflt)) << where;
      }
    }
    // Fewer rows than expected columns leaves i short of the list's size.
    EXPECT_EQ(i, table.columns.size()) << Utf8(table.name) << ": columns missing";
  }
  // No table beyond the schema's.
  auto& tables = Query(u"select name from sqlite_master where type='table' and name not like 'sqlite%' order by name");
  tables.Open();
  std::vector<std::string> inFile, inSchema;
  for (; !tables.Eof(); tables.Next()) inFile.push_back(Utf8(tables.Fields(0).AsString()));
  for (const auto& t : listed) inSchema.push_back(Utf8(t));
  // Sorting the expected names makes the comparison independent of kTables order.
  std::sort(inSchema.begin(), inSchema.end());
  EXPECT_EQ(inFile, inSchema);
}

}  // namespace
