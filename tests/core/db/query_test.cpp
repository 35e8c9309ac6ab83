// The query component: bound parameters, navigation, editing rows in
// place, and what it refuses.
#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/db/value_codes.h"
#include "db_fixture.h"
#include "base/text/datetime.h"

namespace {

using core::db::TFieldValue;
using dbtest::DbTest;

// Every test gets the Query, Scalar and Exec helpers and the con_ connection from DbTest. The
// tests assume customer starts empty (four inserts give a count of 4) and smsfolder starts with 4
// rows.
class QueryTest : public DbTest {
 protected:
  // Runs one prepared insert per (name, mobile) pair, rebinding both parameters each time.
  // customergroupid is always the literal '(1)'. Rows go in the given order, and
  // SortOrdersRowsInMemory relies on that order once its sort is cleared.
  void AddCustomers(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows) {
    auto& q = Query(u"insert into customer (name,mobile,customergroupid) values (:pname,:pmobile,'(1)')");
    for (const auto& [name, mobile] : rows) {
      q.ParamByName(u"pname").SetAsString(name);
      q.ParamByName(u"pmobile").SetAsString(mobile);
      q.ExecSQL();
    }
  }
};

// The names hold a quote, a quoted statement, percent and underscore, and a character outside the
// basic plane (a surrogate pair in UTF-16). Bound as parameters, each must insert exactly one row
// and read back unchanged. The final count of 4 shows the embedded delete never ran.
TEST_F(QueryTest, ValuesAreBoundSoQuotesAndChineseRoundTrip) {
  const std::u16string tricky[] = {u"O'Brien", u"张三'); delete from customer; --", u"王五 \"引号\" 100%_",
                                   u"𠀀 outside the basic plane"};
  auto& insert = Query(u"insert into customer (name) values (:pname)");
  for (const auto& name : tricky) {
    insert.ParamByName(u"pname").SetAsString(name);
    EXPECT_EQ(insert.ExecSQL(), 1);
  }
  auto& q = Query(u"select name from customer where name = :pname");
  for (const auto& name : tricky) {
    // The query is closed before each rebind, so every Open runs again with the new value.
    q.Close();
    q.ParamByName(u"PNAME").SetAsString(name);  // names match without regard to case
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), name);
  }
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"4");
}

// A parameter that was never set makes Open throw. Clear() sets an explicit null, which counts as
// bound, so the second Open succeeds. ParamByName throws for a name that is not in the text rather
// than adding it.
TEST_F(QueryTest, AParameterWithoutAValueIsAnError) {
  auto& q = Query(u"select * from customer where name = :pname and mobile = :pmobile");
  ASSERT_EQ(q.Parameters().Count(), 2);
  q.ParamByName(u"pname").SetAsString(u"a");
  EXPECT_THROW(q.Open(), core::db::EDatabaseError);
  q.ParamByName(u"pmobile").Clear();  // an explicit null is a value
  EXPECT_NO_THROW(q.Open());
  EXPECT_THROW(q.ParamByName(u"nosuch"), core::db::EDatabaseError);
}

// A text holding two statements is rejected. The second delete must not run, so smsfolder keeps
// the 4 rows the fixture starts with.
TEST_F(QueryTest, OnlyOneStatementRunsPerText) {
  auto& q = Query(u"delete from customer; delete from smsfolder");
  EXPECT_THROW(q.ExecSQL(), core::db::EDatabaseError);
  EXPECT_EQ(Scalar(u"select count(*) from smsfolder"), u"4");
}

// Open fires AfterScroll once and lands on row 1 with Bof set. Next past the last row sets Eof but
// keeps the last row current. Prior clears Eof, and Prior on the first row only sets Bof. Last
// sets Eof. RecNo is 1-based.
TEST_F(QueryTest, NavigationFollowsTheClassLibraryRules) {
  AddCustomers({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
  auto& q = Query(u"select * from customer order by name");
  int scrolls = 0;
  q.AfterScroll = [&](core::db::TADOQuery&) { ++scrolls; };
  q.Open();
  EXPECT_EQ(scrolls, 1);
  EXPECT_TRUE(q.Bof());
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 1);
  std::u16string seen;
  while (!q.Eof()) {
    seen += q.FieldByName(u"name").AsString();
    q.Next();
  }
  EXPECT_EQ(seen, u"abc");
  EXPECT_EQ(q.RecNo(), 3);  // Eof stays on the last row
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"c");
  q.Prior();
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"b");
  q.First();
  q.Prior();
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(q.RecNo(), 1);
  q.Last();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"c");
  q.SetRecNo(2);
  EXPECT_EQ(q.FieldByName(u"mobile").AsString(), u"2");

  // 1<>1 gives a result with no rows whose columns are still described. Bof and Eof are both true,
  // RecNo is 0, there are 15 fields, and a field reads as null while still reporting its declared
  // size (30 for name, as in the schema list).
  auto& empty = Query(u"select * from customer where 1<>1");
  empty.Open();
  EXPECT_TRUE(empty.Bof());
  EXPECT_TRUE(empty.Eof());
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.RecNo(), 0);
  EXPECT_EQ(empty.FieldCount(), 15);  // the columns are known without rows
  EXPECT_TRUE(empty.FieldByName(u"name").IsNull());
  EXPECT_EQ(empty.FieldByName(u"name").Size(), 30);
}

// Two of the three rows differ only in the case of loginid, so exact and case-insensitive searches
// land on different rows.
TEST_F(QueryTest, LocateFindsRowsOnOneOrMoreFields) {
  auto& insert = Query(u"insert into subaccount (parentid,loginid,status) values (:p,:l,:s)");
  const char16_t* rows[][3] = {{u"p1", u"Alice", u"启用"}, {u"p2", u"alice", u"停用"}, {u"p1", u"bob", u"启用"}};
  for (const auto& r : rows) {
    insert.ParamByName(u"p").SetAsString(r[0]);
    insert.ParamByName(u"l").SetAsString(r[1]);
    insert.ParamByName(u"s").SetAsString(r[2]);
    insert.ExecSQL();
  }
  auto& q = Query(u"select * from subaccount");
  q.Open();
  // Several fields are separated by ';', and the values come in the same order as the fields.
  EXPECT_TRUE(q.Locate(u"parentid;loginid", {std::u16string(u"p2"), std::u16string(u"alice")}));
  EXPECT_EQ(q.FieldByName(u"status").AsString(), u"停用");
  EXPECT_FALSE(q.Locate(u"parentid;loginid", {std::u16string(u"p2"), std::u16string(u"bob")}));
  EXPECT_EQ(q.FieldByName(u"status").AsString(), u"停用");  // a failed Locate does not move
  // Options are passed as a bit mask of TLocateOption values. Ignoring case, "ALICE" lands on the
  // p1 row, not the p2 row the exact search found.
  EXPECT_TRUE(q.Locate(u"loginid", {std::u16string(u"ALICE")}, static_cast<unsigned>(core::db::TLocateOption::loCaseInsensitive)));
  EXPECT_EQ(q.FieldByName(u"parentid").AsString(), u"p1");
  // Spaces around ';' are ignored. loPartialKey matches a prefix, so "b" finds "bob".
  EXPECT_TRUE(q.Locate(u"parentid ; loginid", {std::u16string(u"p1"), std::u16string(u"b")},
                       static_cast<unsigned>(core::db::TLocateOption::loPartialKey)));
  EXPECT_EQ(q.FieldByName(u"loginid").AsString(), u"bob");
  // Numbers match numbers, whatever form the key has.
  EXPECT_TRUE(q.Locate(u"编号", {std::u16string(u"2")}));
  // The key "2" for the autonumber column 编号 matches the second inserted row, alice.
  EXPECT_EQ(q.FieldByName(u"loginid").AsString(), u"alice");
  // Giving fewer values than fields is an error, not a partial match.
  EXPECT_THROW(q.Locate(u"parentid;loginid", {std::u16string(u"p1")}), core::db::EDatabaseError);
}

// Post writes only the current row back, and the other row's name stays "a". A quote in the value
// is stored exactly as typed.
TEST_F(QueryTest, EditPostAndCancelWriteOnlyTheCurrentRow) {
  AddCustomers({{u"a", u"1"}, {u"b", u"2"}});
  auto& q = Query(u"select * from customer order by name");
  q.Open();
  q.Next();
  q.Edit();
  EXPECT_EQ(q.State(), core::db::TDataSetState::dsEdit);
  q.FieldByName(u"name").SetAsString(u"李四's");
  // The text is parsed as a date when it is set, so reading it back before Post already gives the
  // full form with seconds.
  q.FieldByName(u"birthday").SetAsString(u"1990/3/4");
  EXPECT_EQ(q.FieldByName(u"birthday").AsString(), u"1990-03-04 00:00:00");
  q.Post();
  EXPECT_EQ(q.State(), core::db::TDataSetState::dsBrowse);
  EXPECT_EQ(Scalar(u"select name from customer where mobile='2'"), u"李四's");
  EXPECT_EQ(Scalar(u"select birthday from customer where mobile='2'"), u"1990-03-04 00:00:00");
  EXPECT_EQ(Scalar(u"select name from customer where mobile='1'"), u"a");

  q.Edit();
  q.FieldByName(u"name").SetAsString(u"discarded");
  // Cancel restores the posted value in the buffer, and nothing reaches the table.
  q.Cancel();
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"李四's");
  EXPECT_EQ(Scalar(u"select name from customer where mobile='2'"), u"李四's");

  // Moving away from a changed row posts it, as the class library does.
  q.Edit();
  q.FieldByName(u"sex").SetAsString(core::db::kSexFemale);
  // First moves off the edited row, which posts it without an explicit Post.
  q.First();
  EXPECT_EQ(Scalar(u"select sex from customer where mobile='2'"), core::db::kSexFemale);

  // Writing needs edit mode; keys the database assigns cannot be written.
  EXPECT_THROW(q.FieldByName(u"name").SetAsString(u"x"), core::db::EDatabaseError);
  q.Edit();
  // customerid is the autonumber key, so writing it throws even in edit mode. Text that is not a
  // date also throws. Cancel then leaves edit mode.
  EXPECT_THROW(q.FieldByName(u"customerid").SetAsInteger(99), core::db::EDatabaseError);
  EXPECT_THROW(q.FieldByName(u"birthday").SetAsString(u"not a date"), core::db::EDatabaseError);
  q.Cancel();
}

// Both rows match sendstatus = 0 when the query opens. After each is posted with a new status it
// no longer matches but stays in the open result, so Next still reaches the second row. Only
// Requery re-runs the filter and drops both.
TEST_F(QueryTest, AnEditedRowStaysListedUntilRequery) {
  Exec(u"insert into smssendlist (loginid,sendlist,sendstatus,listcount,smsfolder) values ('u','1',0,1,4)");
  Exec(u"insert into smssendlist (loginid,sendlist,sendstatus,listcount,smsfolder) values ('u','2',0,1,4)");
  // The table name's case differs from the insert text; the lookup ignores case.
  auto& q = Query(u"select * from smssendList where loginid=:pid and sendstatus = 0 and listcount =1 ");
  q.ParamByName(u"pid").SetAsString(u"u");
  q.Open();
  int sent = 0;
  while (!q.Eof()) {
    q.Edit();
    q.FieldByName(u"sendstatus").SetAsInteger(core::db::kSendStatusAccepted);
    q.FieldByName(u"smsfolder").SetAsInteger(core::db::kFolderSent);
    q.FieldByName(u"committime").SetAsDateTime(base::text::EncodeDateTime({2024, 5, 1, 9, 30, 15, 700}));
    q.Post();
    ++sent;
    q.Next();
  }
  EXPECT_EQ(sent, 2);
  // The cursor stays on the last row after Eof. AsString shows whole seconds, so the 700
  // milliseconds set above do not appear.
  EXPECT_EQ(q.FieldByName(u"committime").AsString(), u"2024-05-01 09:30:15");
  q.Requery();
  EXPECT_TRUE(q.IsEmpty());
}

// Post fills in what the database supplies: the autonumber 编号 (1 for the first row of an empty
// table) and smstype's column default. listcount is a Double column, yet 1 reads back as "1" with
// no fraction.
TEST_F(QueryTest, AppendAndInsertAddRowsWithTheirDefaultsAndKeys) {
  auto& q = Query(u"select * from smssendlist");
  q.Open();
  q.Append();
  q.FieldByName(u"loginid").SetAsString(u"u");
  q.FieldByName(u"sendlist").SetAsString(u"13800000000");
  q.FieldByName(u"listcount").SetAsInteger(1);
  q.Post();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName(u"编号").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName(u"smstype").AsString(), core::db::kSmsTypeSent);
  EXPECT_EQ(q.FieldByName(u"listcount").AsString(), u"1");

  q.Insert();  // before the current row
  q.FieldByName(u"sendlist").SetAsString(u"first");
  q.Post();
  // After Post the inserted row is row 1, and the appended row has moved to row 2. DisplayText
  // takes a 0-based row index and a field index.
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_EQ(q.DisplayText(0, q.FieldByName(u"sendlist").Index()), u"first");
  EXPECT_EQ(q.DisplayText(1, q.FieldByName(u"sendlist").Index()), u"13800000000");

  q.Append();
  q.FieldByName(u"sendlist").SetAsString(u"never");
  // Cancel on an appended row discards it completely: neither the result nor the table gains a
  // row.
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist"), u"2");
}

// Deleting the middle row makes the next row current, and deleting the last row makes the previous
// row current. Bookmarks of surviving rows stay valid. The deleted row's bookmark turns invalid,
// and GotoBookmark on it throws.
TEST_F(QueryTest, DeleteRemovesTheCurrentRowAndKeepsTheOthersReachable) {
  AddCustomers({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
  auto& q = Query(u"select * from customer order by name");
  q.Open();
  q.Last();
  const core::db::TBookmark c = q.GetBookmark();
  q.First();
  const core::db::TBookmark a = q.GetBookmark();
  q.Next();
  q.Delete();
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"c");  // the next row becomes current
  EXPECT_TRUE(q.BookmarkValid(a));
  q.GotoBookmark(a);
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"a");
  q.GotoBookmark(c);
  q.Delete();
  EXPECT_FALSE(q.BookmarkValid(c));
  EXPECT_THROW(q.GotoBookmark(c), core::db::EDatabaseError);
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"a");  // the last row went: the one before it
  EXPECT_EQ(Scalar(u"select group_concat(name) from customer"), u"a");
}

TEST_F(QueryTest, DeletingManySelectedRowsIsOnePassAndOneNotice) {
  constexpr int kRows = 2000;
  {
    auto& insert = Query(u"insert into customer (name,mobile) values (:n,:m)");
    // All 2000 inserts run inside one transaction on the fixture's connection.
    con_->BeginTrans();
    for (int i = 0; i < kRows; ++i) {
      // Names are 10000+i, all five digits. Text order by name therefore equals numeric order, and
      // the modulo check below can cast them back.
      const std::string n = std::to_string(10000 + i);
      insert.ParamByName(u"n").SetAsString(std::u16string(n.begin(), n.end()));
      insert.ParamByName(u"m").SetAsString(u"138");
      insert.ExecSQL();
    }
    con_->CommitTrans();
  }
  auto& q = Query(u"select * from customer order by name");
  q.Open();
  // Every other row, as a multi-select grid marks them; the current row is
  // among them, and a bookmark given twice counts once.
  std::vector<core::db::TBookmark> marked;
  // Rows at even 0-based indexes hold even names 10000, 10002, ..., 11998. The first bookmark is
  // added again to check that a duplicate counts once, so the expected count stays 1000.
  for (int row = 0; row < kRows; row += 2) marked.push_back(*q.DisplayBookmark(row));
  marked.push_back(marked.front());
  // RecNo is 1-based, so record 11 is index 10, name 10010. It is even, so it is marked and will
  // be deleted.
  q.SetRecNo(11);  // name 10010, marked
  int scrolls = 0;
  q.AfterScroll = [&](core::db::TADOQuery&) { ++scrolls; };
  // RowListScans counts passes over the row list. Its difference across DeleteRows limits the work
  // however many of the 1000 rows go.
  const std::uint64_t scansBefore = q.RowListScans();
  EXPECT_EQ(q.DeleteRows(marked), kRows / 2);
  // A fixed number of passes over the list, not one or more per row.
  EXPECT_LE(q.RowListScans() - scansBefore, 4u);
  // One AfterScroll fires for the whole batch.
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(q.RecordCount(), kRows / 2);
  // The current row 10010 is deleted, so the next surviving row, 10011, becomes current.
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"10011");  // the row after the current one
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"1000");
  // Even names cast to even integers, and none of them may remain in the table.
  EXPECT_EQ(Scalar(u"select count(*) from customer where (cast(name as integer) % 2) = 0"), u"0");
  q.First();
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"10001");
  q.Last();
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"11999");
  // marked[5] is index 10, name 10010, which is now deleted.
  EXPECT_FALSE(q.BookmarkValid(marked[5]));
  EXPECT_EQ(q.DeleteRows(marked), 0);  // all gone already
}

// Another statement deletes the row the query is on. Post then throws and leaves edit mode and the
// typed value in place, so nothing is lost silently and Cancel still works.
TEST_F(QueryTest, EditingARowAnotherStatementDeletedIsAnErrorNotASilentLoss) {
  AddCustomers({{u"a", u"1"}, {u"b", u"2"}});
  auto& q = Query(u"select * from customer order by name");
  q.Open();
  // In name order the cursor is on 'a', the very row this removes.
  Exec(u"delete from customer where name='a'");
  q.Edit();
  q.FieldByName(u"mobile").SetAsString(u"13800000000");
  EXPECT_THROW(q.Post(), core::db::EDatabaseError);
  EXPECT_EQ(q.State(), core::db::TDataSetState::dsEdit);  // the typed value is still there to cancel or retry
  EXPECT_EQ(q.FieldByName(u"mobile").AsString(), u"13800000000");
  q.Cancel();
  EXPECT_EQ(Scalar(u"select count(*) from customer where mobile='13800000000'"), u"0");
  // The rows that are still there post as before.
  q.Next();
  q.Edit();
  q.FieldByName(u"mobile").SetAsString(u"20");
  q.Post();
  EXPECT_EQ(Scalar(u"select mobile from customer where name='b'"), u"20");
}

// roomtype has no key, and both rows are identical. Editing the second row and deleting the first
// must each touch exactly one row, which the single remaining value shows.
TEST_F(QueryTest, RowsOfTablesWithoutKeysCanBeEditedAndDeleted) {
  Exec(u"insert into roomtype (typename) values ('单人间')");
  Exec(u"insert into roomtype (typename) values ('单人间')");
  // RoomType differs in case from the table's name; the match ignores case.
  auto& q = Query(u"select * from RoomType");
  q.Open();
  q.Next();
  q.Edit();
  q.Fields(0).SetAsString(u"双人间");
  q.Post();
  q.First();
  q.Delete();
  EXPECT_EQ(Scalar(u"select group_concat(typename) from roomtype"), u"双人间");
}

// "order by 1" refers to the first selected column, name, so 'a' comes first. The result is still
// editable, and Fields(1) writes back to mobile of row 'a'.
TEST_F(QueryTest, ColumnNumbersInOrderByKeepTheirMeaning) {
  AddCustomers({{u"b", u"1"}, {u"a", u"2"}});
  auto& q = Query(u"select name, mobile from customer order by 1");
  q.Open();
  EXPECT_TRUE(q.CanModify());
  EXPECT_EQ(q.FieldCount(), 2);
  EXPECT_EQ(q.Fields(0).AsString(), u"a");
  q.Edit();
  q.Fields(1).SetAsString(u"20");
  q.Post();
  EXPECT_EQ(Scalar(u"select mobile from customer where name='a'"), u"20");
}

// Each case pairs a select with whether CanModify should allow changes. When an aggregate of the
// select makes one row stand for many table rows, Edit, Delete and Append must all throw.
TEST_F(QueryTest, AggregateResultsAreReadOnly) {
  Exec(u"insert into smssendlist (loginid,sendlist,listcount) values ('u1','13800000000',1)");
  Exec(u"insert into smssendlist (loginid,sendlist,listcount) values ('u1','13900000000',5)");
  struct Case {
    const char16_t* sql;
    bool editable;
  };
  const Case cases[] = {
      {u"select count(*) from smssendlist", false},
      {u"select loginid, count(*) from smssendlist", false},
      {u"select max(编号) as last, sendlist from smssendlist", false},
      {u"select sendlist, SUM(listcount) total from smssendlist where loginid='u1'", false},
      {u"select sendlist, coalesce(avg(listcount), 0) from smssendlist", false},
      {u"select sendlist, group_concat(loginid) from smssendlist", false},
      // Not aggregates of this select: still one result row per table row.
      {u"select sendlist, max(listcount, 2) as m from smssendlist", true},
      {u"select sendlist, (select count(*) from customer) as n from smssendlist", true},
  };
  for (const auto& c : cases) {
    auto& q = Query(c.sql);
    q.Open();
    // On failure the case is identified by the length of its SQL text.
    EXPECT_EQ(q.CanModify(), c.editable) << std::u16string(c.sql).size();
    if (c.editable) continue;
    try {
      q.Edit();
      ADD_FAILURE() << "edit allowed on case of length " << std::u16string(c.sql).size();
    } catch (const core::db::EDatabaseError& e) {
      // The error must say why; the check looks for "cannot be modified" in what().
      EXPECT_NE(std::string(e.what()).find("cannot be modified"), std::string::npos) << e.what();
    }
    EXPECT_THROW(q.Delete(), core::db::EDatabaseError);
    EXPECT_THROW(q.Append(), core::db::EDatabaseError);
  }
  // Both rows are still as inserted, so none of the refused changes reached the table.
  EXPECT_EQ(Scalar(u"select group_concat(sendlist || ':' || cast(listcount as integer)) from smssendlist"),
            u"13800000000:1,13900000000:5");
}

// A join is not editable, even a left join selecting h.*. A select over one table with an added
// constant column is editable, but the constant column itself is read-only while the table's own
// columns post.
TEST_F(QueryTest, JoinsAndComputedColumnsAreReadOnly) {
  Exec(u"insert into customer (name,mobile) values ('客户','138')");
  Exec(u"insert into callHistory (customerid,callnum,calltime) values (1,'138','2024-05-01 10:00:00')");
  auto& join = Query(
      u"SELECT customer.name,h.*\nFROM callHistory h left JOIN customer ON h.customerId = customer.customerid "
      u"where  h.calltime>=:pstarttime and h.calltime<=:pendtime\n order by calltime desc");
  // The names differ in case from :pstarttime and :pendtime in the text, and they still bind.
  join.ParamByName(u"pStartTime").SetAsString(u"2024-05-01 00:00:00");
  join.ParamByName(u"pEndTime").SetAsString(u"2024-05-01 23:59:59");
  join.Open();
  ASSERT_EQ(join.RecordCount(), 1);
  EXPECT_EQ(join.FieldByName(u"name").AsString(), u"客户");
  EXPECT_FALSE(join.CanModify());
  EXPECT_THROW(join.Edit(), core::db::EDatabaseError);

  // The row is inserted after Query() and before Open(), and Open still sees it.
  auto& success = Query(u"select '提交成功' as success,* from smssendList where 1=1");
  Exec(u"insert into smssendlist (sendlist) values ('1')");
  success.Open();
  EXPECT_TRUE(success.CanModify());
  EXPECT_EQ(success.FieldByName(u"success").AsString(), u"提交成功");
  EXPECT_TRUE(success.FieldByName(u"success").ReadOnly());
  success.Edit();
  EXPECT_THROW(success.FieldByName(u"success").SetAsString(u"x"), core::db::EDatabaseError);
  success.FieldByName(u"read").SetAsInteger(core::db::kMessageRead);
  success.Post();
  EXPECT_EQ(Scalar(u"select read from smssendlist"), u"1");
}

TEST_F(QueryTest, DateRangesSelectByDayWhateverFormTheWriterUsed) {
  struct Row {
    const char16_t* sendtime;
    const char16_t* text;
  };
  const Row rows[] = {{u"2024-04-30 23:59:59", u"before"}, {u"2024/5/1 0:00:00", u"start"},
                      {u"2024-05-01 12:00:00", u"noon"},   {u"2024-05-02", u"next day"},
                      {u"2024-05-02 23:59:59", u"end"},    {u"2024-05-03 00:00:00", u"after"}};
  // :s appears twice, so one binding sets both sendtime and committime.
  auto& insert = Query(u"insert into smssendlist (loginid,sendtext,sendtime,committime,sendstatus) "
                       u"values ('u',:t,:s,:s,1)");
  for (const auto& r : rows) {
    insert.ParamByName(u"t").SetAsString(r.text);
    insert.ParamByName(u"s").SetAsString(r.sendtime);
    insert.ExecSQL();
  }
  auto& q = Query(
      u"select '提交成功' as success,* from smssendList where smstype='发送' and loginid=:pid and "
      u"sendtime>=:pStartTime and sendtime<=:pEndtime and sendstatus = 1 and sendtext like :psendtext "
      u"order by committime desc ");
  q.ParamByName(u"pid").SetAsString(u"u");
  // The start bound is a date-time value and the end bound is text; both must compare correctly
  // with the stored dates.
  q.ParamByName(u"pStartTime").SetAsDateTime(base::text::EncodeDateTime({2024, 5, 1, 0, 0, 0, 0}));
  q.ParamByName(u"pEndTime").SetAsString(u"2024-05-02 23:59:59");
  // like '%%' matches any non-null text, so this condition filters nothing here.
  q.ParamByName(u"psendtext").SetAsString(u"%%");
  q.Open();
  std::u16string seen;
  for (; !q.Eof(); q.Next()) seen += q.FieldByName(u"sendtext").AsString() + u",";
  // The stored times use different forms (slashes, no seconds, date only), yet only start, noon,
  // next day and end fall in the range. committime equals sendtime, so the descending order puts
  // end first.
  EXPECT_EQ(seen, u"end,next day,noon,start,");
}

TEST_F(QueryTest, JetDateFunctionsWorkOnStoredDates) {
  Exec(u"insert into customer (name,mobile,birthday) values ('a','1','1985-07-09 00:00:00')");
  Exec(u"insert into customer (name,mobile,birthday) values ('b','2','1990-07-19')");
  Exec(u"insert into customer (name,mobile) values ('c','3')");
  // month, day and format must work on dates stored with and without a time part.
  EXPECT_EQ(Scalar(u"select mobile from customer where  month(birthday) = 7 and day(birthday) = 9"), u"1");
  EXPECT_EQ(Scalar(u"select group_concat(mobile) from customer where format(birthday,'yyyy-mm-dd') like '%07-19'"),
            u"2");
  EXPECT_EQ(Scalar(u"select format(birthday,'yyyy-mm-dd') from customer where name='a'"), u"1985-07-09");
  // Only 'c' has no birthday, so month() gives null for exactly one row.
  EXPECT_EQ(Scalar(u"select count(*) from customer where month(birthday) is null"), u"1");

  auto& q = Query(u"select birthday from customer order by mobile");
  q.Open();
  // 'a' has the lowest mobile and comes first. DecodeDateTime splits its stored value into year
  // through milliseconds.
  const auto parts = base::text::DecodeDateTime(q.Fields(0).AsDateTime());
  EXPECT_EQ(parts, (base::text::DateTimeParts{1985, 7, 9, 0, 0, 0, 0}));
  q.Last();
  EXPECT_TRUE(q.Fields(0).IsNull());
  // A null date reads as 0.0 through AsDateTime.
  EXPECT_EQ(q.Fields(0).AsDateTime(), 0.0);
}

// SetSort reorders the open rows in memory and keeps the same row current: 'a' stays current but
// moves to RecNo 3 under name DESC. An empty sort returns to the result's own order, b c a. An
// unknown field throws.
TEST_F(QueryTest, SortOrdersRowsInMemoryAndKeepsTheCurrentRow) {
  AddCustomers({{u"b", u"2"}, {u"c", u"10"}, {u"a", u"3"}});
  auto& q = Query(u"select * from customer");
  q.Open();
  // 'a' is the third inserted row; Locate's result is not checked here.
  q.Locate(u"name", {std::u16string(u"a")});
  q.SetSort(u"name DESC");
  EXPECT_EQ(q.Sort(), u"name DESC");
  EXPECT_EQ(q.FieldByName(u"name").AsString(), u"a");
  EXPECT_EQ(q.RecNo(), 3);
  q.SetSort(u"name ASC");
  std::u16string seen;
  for (q.First(); !q.Eof(); q.Next()) seen += q.FieldByName(u"name").AsString();
  EXPECT_EQ(seen, u"abc");
  q.SetSort(u"");
  seen.clear();
  for (q.First(); !q.Eof(); q.Next()) seen += q.FieldByName(u"name").AsString();
  EXPECT_EQ(seen, u"bca");
  EXPECT_THROW(q.SetSort(u"nosuch ASC"), core::db::EDatabaseError);
}

// Text '20' converts to an integer and a float, but text 'x' does not. A Double holding 3 shows as
// "3". A null text field reads as "" and 0. Empty text makes a number field null, and non-numeric
// text throws.
TEST_F(QueryTest, FieldsConvertLikeTheClassLibrary) {
  Exec(u"insert into subaccount (balance,loginid) values ('20','x')");
  Exec(u"insert into smssendlist (listcount) values (3)");
  auto& q = Query(u"select balance, loginid from subaccount");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 20);
  EXPECT_EQ(q.Fields(0).AsFloat(), 20.0);
  EXPECT_THROW(q.Fields(1).AsInteger(), core::db::EDatabaseError);
  auto& s = Query(u"select listcount, sendlist from smssendlist");
  s.Open();
  // listcount is a Double column, so its field type is ftFloat.
  EXPECT_EQ(s.Fields(0).DataType(), core::db::TFieldType::ftFloat);
  EXPECT_EQ(s.Fields(0).AsString(), u"3");
  EXPECT_EQ(s.Fields(1).AsString(), u"");
  EXPECT_EQ(s.Fields(1).AsInteger(), 0);
  s.Edit();
  s.Fields(0).SetAsString(u"");  // empty text in a number field is null
  EXPECT_TRUE(s.Fields(0).IsNull());
  EXPECT_THROW(s.Fields(0).SetAsString(u"many"), core::db::EDatabaseError);
  s.Cancel();
}

TEST_F(QueryTest, OpeningAgainShowsOnlyTheNewRowsWhateverTheLastRowsHeld) {
  // Each step replaces the rows and opens the query again; every cell must be
  // the new value, whether the old cell held longer or shorter text, a
  // number, or null, and whether there are now more rows or fewer.
  using Row = std::pair<TFieldValue, TFieldValue>;  // callnum, days
  // A default TFieldValue is the null used in the expected rows.
  const TFieldValue null;
  // Step 2 puts text into the Long days column and expects it back as text. Step 3 has no rows, so
  // the query opens empty. Step 4 follows with a single row.
  const std::vector<std::vector<Row>> steps = {
      {{std::u16string(u"13800000000 一个很长的号码说明文字"), std::int64_t{3}}, {std::u16string(u"x"), null}},
      {{std::u16string(u"ab"), null}, {null, std::int64_t{7}}},
      {{std::u16string(u"a much longer text than any before it, 更长的文字"), std::u16string(u"text in a number column")},
       {std::u16string(u""), std::int64_t{2}},
       {std::u16string(u"a third row"), std::int64_t{-1}}},
      {},
      {{std::u16string(u"back"), std::int64_t{1}}},
  };
  auto& insert = Query(u"insert into callHistory (callnum, days) values (:n, :d)");
  auto& q = Query(u"select callnum, days from callHistory order by callid");
  for (std::size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    Exec(u"delete from callHistory");
    for (const auto& [number, days] : steps[step]) {
      insert.ParamByName(u"n").SetValue(number);
      insert.ParamByName(u"d").SetValue(days);
      insert.ExecSQL();
    }
    // Odd steps refresh through Requery and even steps through Close and Open, so both paths meet
    // every kind of change.
    if (step % 2) q.Requery();
    else {
      q.Close();
      q.Open();
    }
    ASSERT_EQ(q.RecordCount(), static_cast<int>(steps[step].size()));
    for (int row = 0; row < q.RecordCount(); ++row) {
      // Whole TFieldValues are compared, so a null must stay null and an integer must stay an
      // integer.
      EXPECT_EQ(q.DisplayValue(row, 0), steps[step][static_cast<std::size_t>(row)].first) << "row " << row;
      EXPECT_EQ(q.DisplayValue(row, 1), steps[step][static_cast<std::size_t>(row)].second) << "row " << row;
    }
  }
}

}  // namespace
