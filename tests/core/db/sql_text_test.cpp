// Reading statements: parameters, and which selects can write rows back.
#include <gtest/gtest.h>

#include "core/db/sql_text.h"

namespace {

using core::db::ParameterNames;
using core::db::ParseSelectShape;
using core::db::ParseWriteShape;
using Kind = core::db::TSelectItem::Kind;

TEST(SqlText, ParametersAreFoundOutsideLiteralsAndComments) {
  struct Case {
    const char16_t* sql;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {u"select * from t where a=:pid and b=:PID or c = :p2", {u"pid", u"p2"}},
      {u"select ':notme', \":nor\", [:this] from t -- :comment\n where x=:yes /* :no */", {u"yes"}},
      {u"insert into t values(:Ploginid,:Psendlist,1,'接收')", {u"Ploginid", u"Psendlist"}},
      {u"select 'it''s :quoted' from t where a=:a", {u"a"}},
      {u"select * from t where a = 'unclosed :x", {}},
  };
  // Only the SQL length goes into the failure message, enough to tell the cases apart.
  for (const auto& c : cases) EXPECT_EQ(ParameterNames(c.sql), c.names) << std::u16string(c.sql).size();
}

// A single table is one name after FROM with an optional alias; a subquery in WHERE does not
// count. Joins, comma lists, DISTINCT, GROUP BY, UNION, aggregates, a select without FROM and a
// schema-qualified name are all not single.
TEST(SqlText, SingleTableSelectsAreRecognised) {
  struct Case {
    const char16_t* sql;
    bool single;
    const char16_t* table;
  };
  const Case cases[] = {
      {u"select * from customer where customergroupid like '%(3)%'", true, u"customer"},
      {u"SELECT * FROM smssendList\nwhere loginid=:pid order by committime desc", true, u"smssendList"},
      {u"select '提交成功' as success,* from smssendList where smstype='发送'", true, u"smssendList"},
      {u"select phrasetypeID,phrasetext from phrase where phrasetypeid = :pid", true, u"phrase"},
      {u"select * from [RoomType] r", true, u"RoomType"},
      {u"select * from customer where customerid in (select customerId from callHistory, customer)", true,
       u"customer"},
      {u"SELECT customer.name,h.* FROM callHistory h left JOIN customer ON h.customerId = customer.customerid", false,
       nullptr},
      {u"select * from a, b", false, nullptr},
      {u"select distinct name from customer", false, nullptr},
      {u"select name, count(*) from customer group by name", false, nullptr},
      {u"select mobile from customer union select callnum from callHistory", false, nullptr},
      {u"select max(callid) from callHistory", false, nullptr},  // an aggregate: one row for many
      {u"insert into t values (1)", false, nullptr},
      {u"select 1", false, nullptr},
      {u"select * from main.customer", false, nullptr},
  };
  for (const auto& c : cases) {
    const auto shape = ParseSelectShape(c.sql);
    EXPECT_EQ(shape.singleTable, c.single) << std::u16string(c.sql).size();
    if (c.single) {
      // The table is checked only for single selects; the name keeps its written case, and
      // brackets or an alias are dropped, as in [RoomType] r.
      EXPECT_EQ(shape.table, c.table);
    }
  }
}

// A quoted literal with an alias and a function call or sum are expressions; * and t.* are stars;
// a qualified name, an aliased name and a bracketed name are columns reduced to the bare column
// name.
TEST(SqlText, SelectItemsAreColumnsStarsOrExpressions) {
  const std::u16string sql =
      u"select '提交成功' as success, *, h.callnum, roomtype r, days as d, upper(name), a+b, t.*, [编号] from t";
  const auto shape = ParseSelectShape(sql);
  const std::vector<Kind> kinds = {Kind::Expression, Kind::Star,   Kind::Column,     Kind::Column, Kind::Column,
                                   Kind::Expression, Kind::Expression, Kind::Star, Kind::Column};
  ASSERT_EQ(shape.items.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(shape.items[i].kind, kinds[i]) << i;
  EXPECT_EQ(shape.items[2].column, u"callnum");
  EXPECT_EQ(shape.items[3].column, u"roomtype");
  EXPECT_EQ(shape.items[4].column, u"days");
  EXPECT_EQ(shape.items[8].column, u"编号");
  // listEnd is the index just past the select list, so the rest of the text starts at "from t".
  EXPECT_EQ(sql.substr(shape.listEnd), u"from t");
}

// Only a value that is a lone parameter or a lone quoted literal is paired with its column; -1,
// upper(:y) and days+1 are left out. With several VALUES rows, each row maps to the column list
// again. Inserts without a column list, insert-select, deletes and selects give an empty table and
// no values.
TEST(SqlText, WriteShapeNamesTheColumnEachLoneValueGoesTo) {
  struct Case {
    const char16_t* sql;
    const char16_t* table;  // empty: not a write of one table
    // column=value per written value, ':' marking a parameter, in text order
    std::vector<std::u16string> values;
  };
  const Case cases[] = {
      {u"insert into callHistory (customerid,callnum,calltime) values (-1,:n,'2024/5/1 9:30:00')", u"callHistory",
       {u"callnum=:n", u"calltime='2024/5/1 9:30:00"}},
      {u"INSERT OR REPLACE INTO \"t\" (a, [b c]) VALUES (:x, upper(:y)), ('1', :z)", u"t",
       {u"a=:x", u"a='1", u"b c=:z"}},
      {u"update customer set name = 'it''s', birthday=:b, days=days+1 where customerid = :id", u"customer",
       {u"name='it's", u"birthday=:b"}},
      {u"update t set a=:p", u"t", {u"a=:p"}},
      {u"insert into t select * from u", u"", {}},
      {u"insert into t values (:a)", u"", {}},
      {u"delete from t where a=:a", u"", {}},
      {u"select :a from t", u"", {}},
  };
  for (const auto& c : cases) {
    const std::u16string sql = c.sql;
    const auto shape = ParseWriteShape(sql);
    EXPECT_EQ(shape.table, c.table) << sql.size();
    std::vector<std::u16string> got;
    for (const auto& v : shape.values) {
      if (v.parameter.empty()) {
        // A literal is recorded with one leading quote marker, in the same form as the expected
        // strings; its text arrives with '' already turned into a single quote.
        got.push_back(v.column + u"='" + v.literal);
        // The span covers the literal with its quotes.
        EXPECT_EQ(sql[v.literalBegin], u'\'');
        // literalEnd is one past the closing quote, so the character before it is the quote.
        EXPECT_EQ(sql[v.literalEnd - 1], u'\'');
      } else {
        got.push_back(v.column + u"=:" + v.parameter);
      }
    }
    EXPECT_EQ(got, c.values) << sql.size();
  }
}

}  // namespace
