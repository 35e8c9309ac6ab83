// Rows read on demand: the query opens with the row keys only and reads a
// row's values when they are first asked for. What a caller sees must be
// what reading the whole result gives.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/db/db_error.h"
#include "db_fixture.h"

namespace {

using core::db::TFieldValue;

constexpr int kRows = 300;

class QueryOnDemandTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Distinct commit times so that every order used below is total.
    auto& insert = Query(
        u"insert into smssendlist (loginid, sendlist, sendtext, sendtime, committime, smsfolder, sendstatus, smstype) "
        u"values (:login, :list, :text, :sent, :commit, :folder, :status, :type)");
    con_->BeginTrans();
    for (int i = 0; i < kRows; ++i) {
      const std::u16string n = Digits(i);
      insert.ParamByName(u"login").SetAsString(i % 3 ? u"demo01" : u"other");
      insert.ParamByName(u"list").SetAsString(u"1380000" + n);
      if (i % 7 == 0) insert.ParamByName(u"text").Clear();
      else insert.ParamByName(u"text").SetAsString((i % 5 ? u"您好 O'Brien " : u"预订 ") + n);
      if (i % 11 == 0) insert.ParamByName(u"sent").Clear();
      else insert.ParamByName(u"sent").SetAsString(u"2026-03-" + Two(1 + i % 20) + u" 10:00:00");
      insert.ParamByName(u"commit").SetAsString(u"2026-03-" + Two(1 + i % 28) + u" " + Two(i % 24) + u":" +
                                                 Two(i % 60) + u":" + Two(i / 60));
      insert.ParamByName(u"folder").SetAsInteger(1 + i % 3);
      insert.ParamByName(u"status").SetAsInteger(i % 2);
      insert.ParamByName(u"type").SetAsString(i % 2 ? u"接收" : u"发送");
      insert.ExecSQL();
    }
    con_->CommitTrans();
  }

  static std::u16string Digits(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  static std::u16string Two(int n) { return (n < 10 ? u"0" : u"") + Digits(n); }

  struct Listing {
    std::u16string sql;
    std::vector<std::pair<std::u16string, TFieldValue>> params;
  };

  core::db::TADOQuery& OpenListing(const Listing& listing, bool onDemand) {
    auto& q = Query(listing.sql);
    for (const auto& [name, value] : listing.params) q.ParamByName(name).SetValue(value);
    q.SetRowsOnDemand(onDemand);
    q.Open();
    return q;
  }

  // Every cell, through the grid's access by row and through navigation.
  static void ExpectSameRows(core::db::TADOQuery& whole, core::db::TADOQuery& lazy) {
    ASSERT_EQ(lazy.RecordCount(), whole.RecordCount());
    ASSERT_EQ(lazy.FieldCount(), whole.FieldCount());
    for (int f = 0; f < whole.FieldCount(); ++f) {
      EXPECT_EQ(lazy.Fields(f).FieldName(), whole.Fields(f).FieldName());
      EXPECT_EQ(lazy.Fields(f).DataType(), whole.Fields(f).DataType()) << "field " << f;
      EXPECT_EQ(lazy.Fields(f).ReadOnly(), whole.Fields(f).ReadOnly()) << "field " << f;
    }
    // From the end first: rows are read out of order.
    for (int row = whole.RecordCount(); row-- > 0;)
      for (int f = 0; f < whole.FieldCount(); ++f)
        ASSERT_EQ(lazy.DisplayValue(row, f), whole.DisplayValue(row, f)) << "row " << row << " field " << f;
    whole.First();
    for (lazy.First(); !lazy.Eof(); lazy.Next(), whole.Next())
      for (int f = 0; f < whole.FieldCount(); ++f)
        ASSERT_EQ(lazy.Fields(f).AsString(), whole.Fields(f).AsString()) << "row " << lazy.RecNo();
  }
};

TEST_F(QueryOnDemandTest, RowsReadOnDemandAreTheRowsOfTheWholeResult) {
  const std::vector<Listing> listings = {
      // The message store's folder listing, with its filter.
      {u"select * from smssendList where loginid=:pid\r\n and smsfolder=:pFolderID\r\n and (\r\n"
       u" sendtime>=:pStartTime\r\n and sendtime<=:pEndtime \r\n or sendtime is null )\r\n"
       u" and sendtext like :psendtext\r\n order by committime desc",
       {{u"pid", std::u16string(u"demo01")},
        {u"pFolderID", std::int64_t{2}},
        {u"pStartTime", std::u16string(u"2026-03-03 00:00:00")},
        {u"pEndtime", std::u16string(u"2026-03-15 23:59:59")},
        {u"psendtext", std::u16string(u"%O'Brien%")}}},
      // ORDER BY result column numbers and an alias keep their meaning.
      {u"select sendtext, committime, \"编号\" from smssendlist s where s.smsfolder <> :f order by 2 desc, 3",
       {{u"f", std::int64_t{3}}}},
      {u"select sendtext as t, smsfolder, committime from smssendlist order by t, committime", {}},
      // A window of the result.
      {u"select * from smssendlist order by committime desc limit 100 offset 50", {}},
      {u"select * from smssendlist where loginid = :nobody", {{u"nobody", std::u16string(u"nobody")}}},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(base::text::ToUtf8(listing.sql));
    auto& whole = OpenListing(listing, false);
    auto& lazy = OpenListing(listing, true);
    EXPECT_FALSE(whole.ReadingOnDemand());
    EXPECT_TRUE(lazy.ReadingOnDemand());
    ExpectSameRows(whole, lazy);
    // Opening again reads the keys again.
    lazy.Requery();
    EXPECT_TRUE(lazy.ReadingOnDemand());
    ExpectSameRows(whole, lazy);
  }
}

TEST_F(QueryOnDemandTest, StatementsThatCannotBeReadOnDemandAreReadWhole) {
  const std::vector<Listing> listings = {
      {u"select loginid, count(*) from smssendlist group by loginid order by loginid", {}},
      {u"select distinct loginid from smssendlist order by loginid", {}},
      {u"select max(committime) from smssendlist", {}},
      {u"select a.sendtext, b.smsfoldername from smssendlist a join smsfolder b on a.smsfolder = b.smsfolderid "
       u"order by a.committime",
       {}},
      // A parameter in the select list: the one-row statement could not bind it.
      {u"select :tag as tag, sendtext from smssendlist order by committime", {{u"tag", std::u16string(u"x")}}},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(base::text::ToUtf8(listing.sql));
    auto& whole = OpenListing(listing, false);
    auto& lazy = OpenListing(listing, true);
    EXPECT_FALSE(lazy.ReadingOnDemand());
    ExpectSameRows(whole, lazy);
  }
}

// Counts the rows whose values were read: a function in the select list
// runs once for each row read.
int gRowsRead = 0;
void CountRow(sqlite3_context* context, int, sqlite3_value** values) {
  ++gRowsRead;
  sqlite3_result_value(context, values[0]);
}

TEST_F(QueryOnDemandTest, OnlyTheRowsAskedForAreRead) {
  ASSERT_EQ(sqlite3_create_function(con_->Handle(), "count_row", 1, SQLITE_UTF8, nullptr, CountRow, nullptr, nullptr),
            SQLITE_OK);
  auto& q = Query(u"select \"编号\", count_row(sendtext) as text, committime from smssendlist order by committime");
  q.SetRowsOnDemand(true);
  gRowsRead = 0;
  q.Open();
  ASSERT_TRUE(q.ReadingOnDemand());
  EXPECT_EQ(q.RecordCount(), kRows);
  const int atOpen = gRowsRead;
  EXPECT_GE(atOpen, 1);    // the first rows, for the field types
  EXPECT_LE(atOpen, 100);  // a screenful or two, not the result

  // The key is the table's rowid: known for every row without reading it.
  std::vector<std::int64_t> keys;
  for (int row = 0; row < kRows; ++row) keys.push_back(std::get<std::int64_t>(q.DisplayValue(row, 0)));
  EXPECT_EQ(gRowsRead, atOpen);
  EXPECT_EQ(std::set<std::int64_t>(keys.begin(), keys.end()).size(), static_cast<std::size_t>(kRows));

  // The last row: it and what is left after it, not the rows in between.
  EXPECT_NE(q.DisplayText(kRows - 1, 1), u"§");
  const int afterLast = gRowsRead;
  EXPECT_GT(afterLast, atOpen);
  EXPECT_LE(afterLast - atOpen, 100);
  // Asking again reads nothing again.
  q.DisplayText(kRows - 1, 1);
  q.DisplayText(0, 1);
  EXPECT_EQ(gRowsRead, afterLast);
  // Sorting in memory needs every row.
  q.SetSort(u"text DESC");
  EXPECT_EQ(gRowsRead, kRows);
  sqlite3_create_function(con_->Handle(), "count_row", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(QueryOnDemandTest, RowsChangedOrRemovedAfterOpenShowWhatIsThereWhenRead) {
  auto& q = Query(u"select \"编号\", sendtext from smssendlist order by \"编号\"");
  q.SetRowsOnDemand(true);
  q.Open();
  const auto key = [&](int row) { return std::get<std::int64_t>(q.DisplayValue(row, 0)); };
  const std::int64_t changed = key(200), removed = key(250);
  auto& update = Query(u"update smssendlist set sendtext = '改过' where \"编号\" = :k");
  update.ParamByName(u"k").SetAsInteger(changed);
  update.ExecSQL();
  auto& remove = Query(u"delete from smssendlist where \"编号\" = :k");
  remove.ParamByName(u"k").SetAsInteger(removed);
  remove.ExecSQL();

  EXPECT_EQ(q.RecordCount(), kRows);
  EXPECT_EQ(q.DisplayText(200, 1), u"改过");
  EXPECT_EQ(q.DisplayValue(250, 0), TFieldValue{});
  EXPECT_EQ(q.DisplayValue(250, 1), TFieldValue{});
  EXPECT_EQ(q.DisplayValue(251, 0), TFieldValue{key(251)});
  q.Requery();
  EXPECT_EQ(q.RecordCount(), kRows - 1);
}

TEST_F(QueryOnDemandTest, EditingLocatingSortingAndDeletingWorkOnRowsNotReadYet) {
  auto& q = Query(u"select * from smssendlist order by committime");
  q.SetRowsOnDemand(true);
  q.Open();
  ASSERT_TRUE(q.ReadingOnDemand());

  // Locate finds a row far past the rows read so far.
  ASSERT_TRUE(q.Locate(u"sendlist", {std::u16string(u"1380000298")}));
  q.Edit();
  q.FieldByName(u"sendtext").SetAsString(u"新的内容");
  q.Post();
  EXPECT_EQ(Scalar(u"select sendtext from smssendlist where sendlist = '1380000298'"), u"新的内容");

  // A row edited before it was ever shown keeps its other values.
  q.SetRecNo(q.RecordCount() - 150);
  const std::u16string list = q.FieldByName(u"sendlist").AsString();
  const std::u16string committed = q.FieldByName(u"committime").AsString();
  q.Edit();
  q.FieldByName(u"sendstatus").SetAsInteger(9);
  q.Post();
  EXPECT_EQ(Scalar(u"select committime from smssendlist where sendlist = '" + list + u"'"), committed);

  // Appended rows are there at once; deleting marked rows takes them away.
  q.Append();
  q.FieldByName(u"sendlist").SetAsString(u"新号码");
  q.Post();
  EXPECT_EQ(q.FieldByName(u"sendlist").AsString(), u"新号码");
  EXPECT_EQ(q.RecordCount(), kRows + 1);
  std::vector<core::db::TBookmark> marked;
  for (int row = 100; row < 200; ++row) marked.push_back(*q.DisplayBookmark(row));
  EXPECT_EQ(q.DeleteRows(marked), 100);
  EXPECT_EQ(q.RecordCount(), kRows + 1 - 100);
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist"), Digits(kRows + 1 - 100));

  // Sorting in memory orders rows never read before.
  q.SetSort(u"sendlist DESC");
  auto& whole = Query(u"select * from smssendlist order by sendlist desc");
  whole.Open();
  ASSERT_EQ(q.RecordCount(), whole.RecordCount());
  for (int row = 0; row < q.RecordCount(); ++row)
    ASSERT_EQ(q.DisplayText(row, 2), whole.DisplayText(row, 2)) << "row " << row;
}

}  // namespace
