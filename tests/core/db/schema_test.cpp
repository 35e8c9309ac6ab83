// The delivered database: its rows, column defaults, keys and the stored
// date form that every date column keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/db/db_error.h"
#include "core/db/schema.h"
#include "core/db/value_codes.h"
#include "db_fixture.h"

namespace {

using dbtest::DbTest;

TEST_F(DbTest, DeliveredFileHoldsTheBuiltInFoldersAndFiveUserFields) {
  auto& folders = Query(u"select * from smsfolder order by smsfolderid");
  folders.Open();
  ASSERT_EQ(folders.RecordCount(), 4);
  // The loop moves the cursor together with id, so with the ORDER BY the first row must carry id
  // 1, the second id 2, and so on up to 4.
  for (int id = 1; id <= 4; ++id, folders.Next()) {
    EXPECT_EQ(folders.FieldByName(u"smsfolderid").AsInteger(), id);
    EXPECT_EQ(folders.FieldByName(u"smsfoldertype").AsInteger(), core::db::kFolderTypeBuiltIn);
    EXPECT_FALSE(folders.FieldByName(u"smsfoldername").AsString().empty());
  }

  // Table order, no ORDER BY: the user-field rows are read that way.
  auto& fields = Query(u"select * from customeruserdef");
  fields.Open();
  ASSERT_EQ(fields.RecordCount(), core::db::kUserFieldCount);
  for (int i = 1; i <= core::db::kUserFieldCount; ++i, fields.Next()) {
    // The expected name is built by adding i to the character '0', so i = 3 gives u"txtuserdef3";
    // this single-character form only holds while the count stays below ten.
    EXPECT_EQ(fields.FieldByName(u"fieldname").AsString(), u"txtuserdef" + std::u16string(1, u'0' + i));
    EXPECT_FALSE(fields.FieldByName(u"beused").AsBoolean());
    EXPECT_EQ(fields.FieldByName(u"beused").DataType(), core::db::TFieldType::ftBoolean);
  }
  // Besides the per-row AsBoolean read, a SQL comparison with true must also match no row.
  EXPECT_EQ(Scalar(u"select count(*) from customeruserdef where beused = true"), u"0");

  // Every listed table must start empty; the failure message carries the first three characters of
  // the table name, which are ASCII here.
  for (const char16_t* table : {u"smssendlist", u"phrase", u"phrasetype", u"customer", u"customergroup",
                                u"callHistory", u"roomtype", u"subaccount"})
    EXPECT_EQ(Scalar(u"select count(*) from " + std::u16string(table)), u"0") << std::string(table, table + 3);
}

// Each insert leaves columns out, so the values read back can only come from the column defaults.
TEST_F(DbTest, ColumnDefaultsFillWhatWritersLeaveOut) {
  // A sent row as the send road writes it: no smstype, no read.
  Exec(u"insert into smssendlist (loginid,sendlist,smsfolder,sendstatus) values ('u1','13800000000',2,1)");
  // A received row as the polling writes it: no read.
  Exec(u"insert into smssendlist (loginid,sendlist,smsfolder,smstype) values ('u1','13900000000',1,'接收')");
  // Ordering by the auto-increment key 编号 puts the sent row, inserted first, on the first record.
  auto& q = Query(u"select * from smssendlist order by 编号");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"smstype").AsString(), core::db::kSmsTypeSent);
  EXPECT_EQ(q.FieldByName(u"read").AsInteger(), core::db::kMessageUnread);
  EXPECT_EQ(q.FieldByName(u"编号").AsInteger(), 1);
  // On an empty table the keys start at 1 and count up with each insert.
  EXPECT_EQ(q.FieldByName(u"编号").DataType(), core::db::TFieldType::ftAutoInc);
  q.Next();
  EXPECT_EQ(q.FieldByName(u"smstype").AsString(), core::db::kSmsTypeReceived);
  EXPECT_EQ(q.FieldByName(u"read").AsInteger(), core::db::kMessageUnread);
  EXPECT_EQ(q.FieldByName(u"编号").AsInteger(), 2);
  // A received row is never mistaken for a spreadsheet row waiting to be sent.
  EXPECT_TRUE(q.FieldByName(u"sendstatus").IsNull());

  // A folder made by the user gets type 1 from the column default.
  Exec(u"insert into smsfolder(smsfolderid,smsfoldername) values (5,'新短信夹')");
  // Scalar gives text, so the integer default is compared as u"1".
  EXPECT_EQ(Scalar(u"select smsfoldertype from smsfolder where smsfolderid=5"), u"1");
}

// Keys 1 and 2 are given, 2 is deleted, and the next insert must get 3 rather than reuse 2, so
// max(callid) is 3.
TEST_F(DbTest, AutoIncrementKeysAreNotReusedAfterDelete) {
  Exec(u"insert into callHistory (customerid,callnum) values (-1,'1')");
  Exec(u"insert into callHistory (customerid,callnum) values (-1,'2')");
  Exec(u"delete from callHistory where callnum='2'");
  Exec(u"insert into callHistory (customerid,callnum) values (-1,'3')");
  EXPECT_EQ(Scalar(u"select max(callid) from callHistory"), u"3");
}

// Each group id sits in parentheses, so '(13)' holds no "(3)", because the character before 3 is
// 1, not '('; the position of the token does not matter, since '(7)(3)' matches.
TEST_F(DbTest, GroupMembershipTokenMatchesWholeIdsOnly) {
  Exec(u"insert into customer (customergroupid,name) values ('(3)(7)','a')");
  Exec(u"insert into customer (customergroupid,name) values ('(13)','b')");
  Exec(u"insert into customer (customergroupid,name) values ('(7)(3)','c')");
  auto& q = Query(u"select name from customer where customergroupid like '%(3)%' order by name");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.Fields(0).AsString(), u"a");
  q.Next();
  EXPECT_EQ(q.Fields(0).AsString(), u"c");
}

// One case: the text written into a date column and the text expected back from it.
struct DateCase {
  const char16_t* written;
  const char16_t* stored;  // nullptr: stored as null
};

// Each case is written through a parameter into both date columns of callHistory, then read back
// from each.
TEST_F(DbTest, DateColumnsKeepTheOneStoredForm) {
  const DateCase cases[] = {
      {u"2024-05-01 09:30:00", u"2024-05-01 09:30:00"},
      {u"2024/5/1 9:30:00", u"2024-05-01 09:30:00"},  // the locale's form on a Chinese system
      {u"2024-05-01", u"2024-05-01 00:00:00"},        // a date alone is the day's start
      {u"2024-05-01T23:59:59.250", u"2024-05-01 23:59:59"},
      // The system's default date-time text on English and Chinese systems.
      {u"5/1/2024 9:30:00 AM", u"2024-05-01 09:30:00"},
      {u"2024/5/1 下午 3:04:05", u"2024-05-01 15:04:05"},
      {u"2024/5/1 9:5:00", u"2024-05-01 09:05:00"},
      {u"", nullptr},
      {u"   ", nullptr},
  };
  for (const auto& c : cases) {
    // Emptying the table each round leaves exactly one row, so the select and the blanket update
    // see only this case's row.
    Exec(u"delete from callHistory");
    // The one parameter :t is used twice, so both columns receive the same written text.
    auto& insert = Query(u"insert into callHistory (customerid,calltime,intime) values (-1,:t,:t)");
    insert.ParamByName(u"t").SetAsString(c.written);
    insert.ExecSQL();
    auto& q = Query(u"select calltime,intime from callHistory");
    q.Open();
    for (int f = 0; f < 2; ++f) {
      // The column index 0 or 1 is streamed into the failure message to tell calltime from intime.
      if (c.stored) EXPECT_EQ(q.Fields(f).AsString(), c.stored) << f;
      else EXPECT_TRUE(q.Fields(f).IsNull());
    }
    // Updates are brought to the same form.
    Exec(u"update callHistory set calltime = '2023/12/31 8:05:09'");
    // A date written as a literal in the statement text is converted too: 8:05:09 becomes
    // 08:05:09. This also holds after a blank case has left calltime null.
    EXPECT_EQ(Scalar(u"select calltime from callHistory"), u"2023-12-31 08:05:09");
  }
}

// The dates here are part of the statement text itself, not parameters.
TEST_F(DbTest, DatesPastedIntoTheStatementTextKeepTheStoredFormToo) {
  Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days) "
       u"values (-1,'13800000000','5/1/2024 9:30:00 PM','2024/5/1 上午 8:05:00',0)");
  // Both columns are joined into one scalar: 9:30:00 PM becomes 21:30, and 上午 8:05 becomes 08:05.
  EXPECT_EQ(Scalar(u"select calltime || '|' || intime from callHistory"), u"2024-05-01 21:30:00|2024-05-01 08:05:00");
  Exec(u"update callHistory set intime='2024/5/2 9:5:00', callnum = '1', calltime='' where customerid=-1");
  EXPECT_EQ(Scalar(u"select intime from callHistory"), u"2024-05-02 09:05:00");
  // An empty literal sets the date column to null, as a blank parameter does.
  EXPECT_EQ(Scalar(u"select count(*) from callHistory where calltime is null"), u"1");
  // A text column keeps whatever date-like text it is given.
  EXPECT_EQ(Scalar(u"select callnum from callHistory"), u"1");
  // Text that is no date makes the whole update throw; the next check shows that intime kept its
  // earlier value.
  EXPECT_THROW(Exec(u"update callHistory set intime='tomorrow'"), core::db::EDatabaseError);
  EXPECT_EQ(Scalar(u"select intime from callHistory"), u"2024-05-02 09:05:00");
}

// ExecuteScript goes past the query component. The database then refuses a slash-written date and
// a bare day number such as 45413.5, but accepts the stored form and null, giving two rows.
TEST_F(DbTest, WritesAroundTheQueryComponentMustAlreadyHaveTheStoredShape) {
  // The database itself only checks the shape; it converts nothing.
  EXPECT_THROW(con_->ExecuteScript(u"insert into customer (name,birthday) values ('a','2024/5/1 9:30:00')"),
               core::db::EDatabaseError);
  EXPECT_THROW(con_->ExecuteScript(u"insert into customer (name,birthday) values ('a',45413.5)"),
               core::db::EDatabaseError);
  con_->ExecuteScript(u"insert into customer (name,birthday) values ('b','2024-05-01 09:30:00')");
  con_->ExecuteScript(u"insert into customer (name,birthday) values ('c',null)");
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"2");
}

// Each text fails for its own reason: no date at all, month 13, 29 February in the non-leap year
// 2023, a month-first date with month 13, and 13 with PM.
TEST_F(DbTest, TextThatIsNoDateIsRefusedByDateColumns) {
  for (const char16_t* bad : {u"tomorrow", u"2024-13-01", u"2023-02-29 10:00:00", u"13/05/2024", u"2024/5/1 13:00 PM"}) {
    auto& insert = Query(u"insert into customer (name,birthday) values ('x',:b)");
    insert.ParamByName(u"b").SetAsString(bad);
    EXPECT_THROW(insert.ExecSQL(), core::db::EDatabaseError);
  }
  // A count of zero shows that no refused insert left a row behind.
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0");
}

// CreateDeliveredDatabase must throw on a path that already exists and leave that file's bytes as
// they were.
TEST(DeliveredDatabase, AnExistingFileIsNeverReplaced) {
  dbtest::ScratchDir dir;
  const std::u16string file = dir.File(u"data.mdb");
  {
    // The inner scope closes the stream, so the bytes are on disk before the create call.
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    out << "the user's data";
  }
  EXPECT_THROW(core::db::CreateDeliveredDatabase(file), core::db::EDatabaseError);
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "the user's data");
  // Nothing else was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
