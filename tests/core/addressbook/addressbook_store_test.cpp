// The address book's store on a freshly delivered database: groups and their
// ids, the contact search with bound values, new contacts, the bulk token
// changes in one transaction, the mobile lists and the user-defined fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "base/text/datetime.h"
#include "base/text/ini_file.h"
#include "core/addressbook/contact_moves.h"
#include "core/addressbook/contact_store.h"
#include "core/addressbook/group_store.h"
#include "core/addressbook/user_field_store.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"
#include "core/params/params.h"
#include "core/sequence/sequence.h"

namespace {

using namespace core::addressbook;
using Texts = std::vector<std::u16string>;

class AddressStoreTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(u"insert into customergroup values (3, '朋友'), (7, '同事'), (9, '客户')");
    Exec(u"insert into customer (customergroupid, name, mobile, birthday, txtuserdef1) values "
         u"('(3)(7)', 'D''Arcy', '13800000001', '1980-05-01 00:00:00', '北京'),"
         u"('(3)', '李四', '13800000002', '1975-12-05 00:00:00', ''),"
         u"('(7)(3)', '王五', '13800000003', NULL, 'x'),"
         u"('(13)(30)', '赵六', '', '1990-05-01 00:00:00', '')");
  }
  // The name as an SQL literal, quotes doubled.
  static std::u16string Literal(std::u16string_view name) {
    std::u16string out = u"'";
    for (const char16_t c : name) out += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
    return out + u"'";
  }
  std::u16string Groups(const char16_t* name) {
    return Scalar(u"select customergroupid from customer where name = " + Literal(name));
  }
  static std::string Ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  std::int64_t Id(const char16_t* name) {
    return std::stoll(Ascii(Scalar(u"select customerid from customer where name = " + Literal(name))));
  }
  // The contact as a listing taken now shows it.
  TListedContact Listed(const char16_t* name) { return {Id(name), Groups(name)}; }
  static std::vector<std::int64_t> Ids(const std::vector<TListedContact>& contacts) {
    std::vector<std::int64_t> ids;
    for (const TListedContact& c : contacts) ids.push_back(c.Id);
    return ids;
  }
  Texts Names(core::db::TADOQuery& q) {
    Texts out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(u"name").AsString());
    return out;
  }
};

TEST_F(AddressStoreTest, GroupNamesWithQuotesAndChineseAreStoredAsGiven) {
  const std::u16string odd = u"O'Brien's \"朋友\" ";
  EXPECT_EQ(InsertGroup(*con_, 20, odd), 1);
  EXPECT_EQ(InsertGroup(*con_, 21, u"朋友"), 1);
  const std::vector<TGroupRow> rows = ReadGroups(*con_);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3].Id, 20);
  EXPECT_EQ(rows[3].Name, odd);  // untrimmed

  // Renaming finds the group by its id: the other "朋友" keeps its name.
  EXPECT_EQ(RenameGroup(*con_, 3, u"老朋友's"), 1);
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup where customergroupid = 3"), u"老朋友's");
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup where customergroupid = 21"), u"朋友");

  // Deleting takes the group row only; its contacts keep their tokens.
  EXPECT_EQ(DeleteGroup(*con_, 3), 1);
  EXPECT_EQ(Scalar(u"select count(*) from customergroup where customergroupid = 3"), u"0");
  EXPECT_EQ(Groups(u"李四"), u"(3)");
  EXPECT_EQ(DeleteGroup(*con_, 3), 0);
}

TEST_F(AddressStoreTest, MembersAreCountedByTheWholeToken) {
  EXPECT_EQ(CountGroupMembers(*con_, 3), 3);   // not "(13)" nor "(30)"
  EXPECT_EQ(CountGroupMembers(*con_, 7), 2);
  EXPECT_EQ(CountGroupMembers(*con_, 13), 1);
  EXPECT_EQ(CountGroupMembers(*con_, 1), 0);
}

TEST_F(AddressStoreTest, NewGroupIdsNeverCollideWithIdsInUse) {
  Exec(u"delete from customergroup");
  EXPECT_EQ(LargestGroupId(*con_), std::nullopt);
  Exec(u"insert into customergroup values (5, 'a'), (12, 'b')");
  EXPECT_EQ(LargestGroupId(*con_), 12);

  // A counter that was lost (back at 1) still hands out a free id.
  core::TgParams params;
  params.cgroupsequence = 1;
  base::text::TIniFile config(std::filesystem::path(dir_.File(u"config.ini")));
  for (int i = 0; i < 3; ++i) {
    const int id = core::AllocateSequenceId(params, config, core::TSequenceKind::CustomerGroup, LargestGroupId(*con_));
    EXPECT_EQ(id, 13 + i);
    EXPECT_EQ(InsertGroup(*con_, id, u"新组"), 1);
  }
  // An id in use is refused by the table, not written twice.
  EXPECT_THROW(InsertGroup(*con_, 12, u"c"), core::db::EDatabaseError);
  EXPECT_EQ(Scalar(u"select count(*) from customergroup where customergroupid = 12"), u"1");
}

TEST_F(AddressStoreTest, SearchValuesAreBoundWhateverTheyHold) {
  auto& q = Query(u"");
  struct Case {
    int group;
    const char16_t* field;
    int op;
    const char16_t* value;
    Texts names;
  };
  const Case cases[] = {
      {3, u"name", 3, u"", {u"D'Arcy", u"李四", u"王五"}},    // blank: the whole group
      {-1, u"name", 3, u"  ", {u"D'Arcy", u"李四", u"王五", u"赵六"}},  // the whole book
      {3, u"name", 3, u"D'Arc", {u"D'Arcy"}},                // 包含, a quote in the value
      {3, u"name", 0, u"D'Arcy", {u"D'Arcy"}},               // 等于
      {3, u"name", 0, u"x' or '1'='1", {}},                  // no way out of the value
      {-1, u"name", 3, u"李", {u"李四"}},                     // Chinese
      {-1, u"name", 0, u"赵六", {u"赵六"}},
      {3, u"mobile", 1, u"13800000002", {u"李四", u"王五"}},  // 大于等于
      {3, u"mobile", 2, u"13800000002", {u"D'Arcy", u"李四"}},  // 小于等于
      {3, u"mobile", 7, u"0000", {u"D'Arcy", u"李四", u"王五"}},  // out of range: 包含
      {-1, u"birthday", 0, u"05-01", {u"D'Arcy", u"赵六"}},   // the date text ends with it
      {-1, u"birthday", 2, u"05-01", {u"D'Arcy", u"赵六"}},   // whatever the operator
      {-1, u"birthday", 3, u"12-0", {u"李四"}},               // 包含: anywhere in it
      {-1, u"txtuserdef1", 0, u"北京", {u"D'Arcy"}},
  };
  for (const Case& c : cases) {
    OpenContacts(q, {c.group, c.field, c.op, c.value});
    EXPECT_EQ(Names(q), c.names) << c.group << " " << Ascii(c.field) << " " << c.op;
  }
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"4");
}

TEST_F(AddressStoreTest, OnlyTheListedColumnsCanBeSearched) {
  auto& q = Query(u"");
  for (const char16_t* field : {u"postcode", u"name = name or 1", u"customergroupid", u""}) {
    EXPECT_FALSE(IsSearchField(field));
    EXPECT_THROW(OpenContacts(q, {3, field, 0, u"x"}), std::invalid_argument) << Ascii(field);
    EXPECT_FALSE(q.Active());
  }
  for (const char16_t* field : {u"mobile", u"name", u"birthday", u"txtuserdef1", u"txtuserdef5"})
    EXPECT_TRUE(IsSearchField(field)) << Ascii(field);
  // No search value: no column is used.
  OpenContacts(q, {3, u"postcode", 0, u""});
  EXPECT_EQ(q.RecordCount(), 3);
  OpenContactColumns(q);
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_NE(q.FindField(u"txtuserdef5"), nullptr);
}

TEST_F(AddressStoreTest, NewContactIsStoredAsGiven) {
  TContactRow row;
  row.GroupId = 9;
  row.Name = u"O'Neil \"小明\"";
  row.Mobile = u"13600000009";
  row.Sex = u"男";
  row.Company = u"某公司";
  row.UserDef[4] = u"第五";
  EXPECT_EQ(InsertContact(*con_, row), 1);
  const std::u16string where = u" from customer where mobile = '13600000009'";
  EXPECT_EQ(Scalar(u"select name" + where), row.Name);
  EXPECT_EQ(Scalar(u"select customergroupid" + where), u"(9)");
  EXPECT_EQ(Scalar(u"select sex" + where), u"男");
  EXPECT_EQ(Scalar(u"select postcode" + where), u"");
  EXPECT_EQ(Scalar(u"select count(*)" + where + u" and birthday is null"), u"1");
  EXPECT_EQ(Scalar(u"select txtuserdef5" + where), u"第五");

  row.Mobile = u"13600000010";
  row.Birthday = base::text::EncodeDateTime({1988, 2, 29});
  InsertContact(*con_, row);
  EXPECT_EQ(BirthdayMobiles(*con_, 2, 29), Texts{u"13600000010"});
}

TEST_F(AddressStoreTest, RemovingTakesTheTokenOffAndDeletesContactsLeftWithout) {
  const TBulkOutcome out = RemoveContacts(*con_, {Listed(u"D'Arcy"), Listed(u"李四"), Listed(u"王五")}, 3);
  EXPECT_EQ(out.Changed, 2);
  EXPECT_EQ(out.Deleted, 1);
  EXPECT_EQ(Groups(u"D'Arcy"), u"(7)");
  EXPECT_EQ(Groups(u"王五"), u"(7)");
  EXPECT_EQ(Scalar(u"select count(*) from customer where name = '李四'"), u"0");
  EXPECT_EQ(Groups(u"赵六"), u"(13)(30)");  // not marked

  // The whole book listed: the marked contacts go whatever groups they hold.
  Exec(u"insert into customer (customergroupid, name) values (NULL, '无组')");
  EXPECT_EQ(RemoveContacts(*con_, {Listed(u"D'Arcy"), Listed(u"赵六"), {Id(u"无组"), u""}}, -1).Deleted, 3);
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"1");
  EXPECT_EQ(RemoveContacts(*con_, {}, 3).Deleted, 0);
}

TEST_F(AddressStoreTest, MoveAndCopyRewriteTheStoredTokens) {
  // Listed before the copy: a copy does not list the rows again.
  const std::vector<TListedContact> listing{Listed(u"D'Arcy"), Listed(u"李四"), Listed(u"王五")};
  EXPECT_EQ(CopyContacts(*con_, {listing[1]}, 7), 1);
  EXPECT_EQ(Groups(u"李四"), u"(3)(7)");
  EXPECT_EQ(CopyContacts(*con_, {listing[1]}, 7), 0);  // never twice, whatever the listing says
  EXPECT_EQ(Groups(u"李四"), u"(3)(7)");

  // The move works on the stored texts: 李四 keeps the copied "(7)".
  EXPECT_EQ(MoveContacts(*con_, listing, 3, 9), 3);
  EXPECT_EQ(Groups(u"D'Arcy"), u"(9)(7)");
  EXPECT_EQ(Groups(u"李四"), u"(9)(7)");
  EXPECT_EQ(Groups(u"王五"), u"(7)(9)");
  EXPECT_EQ(MoveContacts(*con_, listing, 3, 9), 0);  // none is in group 3 any more
  // Changed by someone else since the listing: the stored text counts.
  Exec(u"update customer set customergroupid = '(3)(8)' where name = '王五'");
  EXPECT_EQ(RemoveContacts(*con_, {listing[2]}, 3).Changed, 1);
  EXPECT_EQ(Groups(u"王五"), u"(8)");
  EXPECT_FALSE(con_->InTransaction());
}

TEST_F(AddressStoreTest, AFailedBulkChangeLeavesEveryRowAsItWas) {
  // The last contact cannot be written: the rows before it are rolled back.
  Exec(u"create trigger refuse_wang before update on customer when old.name = '王五' "
       u"begin select raise(abort, 'refused'); end");
  Exec(u"create trigger refuse_delete before delete on customer when old.name = '王五' "
       u"begin select raise(abort, 'refused'); end");
  const std::vector<TListedContact> listing{Listed(u"D'Arcy"), Listed(u"李四"), Listed(u"王五")};
  EXPECT_THROW(MoveContacts(*con_, listing, 3, 9), core::db::EDatabaseError);
  EXPECT_THROW(CopyContacts(*con_, listing, 9), core::db::EDatabaseError);
  EXPECT_THROW(RemoveContacts(*con_, listing, -1), core::db::EDatabaseError);
  EXPECT_FALSE(con_->InTransaction());
  EXPECT_EQ(Groups(u"D'Arcy"), u"(3)(7)");
  EXPECT_EQ(Groups(u"李四"), u"(3)");
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"4");
}

TEST_F(AddressStoreTest, MarkedContactsFollowTheListWhateverItsOrder) {
  auto& q = Query(u"");
  OpenContacts(q, {3, u"name", 3, u""});
  std::vector<core::db::TBookmark> marked;
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName(u"name").AsString() != u"李四") marked.push_back(q.GetBookmark());
  const std::vector<TListedContact> listed = MarkedContacts(q, marked);
  EXPECT_EQ(Ids(listed), (std::vector<std::int64_t>{Id(u"D'Arcy"), Id(u"王五")}));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Groups, u"(3)(7)");
  EXPECT_EQ(listed[1].Groups, u"(7)(3)");
  q.SetSort(u"name DESC");  // 王五, 李四, D'Arcy by code point
  EXPECT_EQ(Ids(MarkedContacts(q, marked)), (std::vector<std::int64_t>{Id(u"王五"), Id(u"D'Arcy")}));
  EXPECT_TRUE(MarkedContacts(q, {}).empty());
  q.Close();
  EXPECT_TRUE(MarkedContacts(q, marked).empty());
}

TEST_F(AddressStoreTest, MobilesComeInTableOrderAsStored) {
  EXPECT_EQ(GroupMobiles(*con_, 3), (Texts{u"13800000001", u"13800000002", u"13800000003"}));
  EXPECT_EQ(GroupMobiles(*con_, 30), Texts{u""});
  Texts all = AllMobiles(*con_);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Texts{u"", u"13800000001", u"13800000002", u"13800000003"}));
  // Whatever the year; an empty mobile is listed too.
  EXPECT_EQ(BirthdayMobiles(*con_, 5, 1), (Texts{u"13800000001", u""}));
  EXPECT_TRUE(BirthdayMobiles(*con_, 1, 5).empty());
}

TEST_F(AddressStoreTest, UserFieldsAreFoundByTheirNames) {
  WriteUserField(*con_, {u"txtuserdef2", u"客户's 等级", true});
  Exec(u"delete from customeruserdef where fieldname = 'txtuserdef4'");
  const TUserFields fields = ReadUserFields(*con_);
  EXPECT_EQ(fields[1].Caption, u"客户's 等级");
  EXPECT_TRUE(fields[1].Used);
  EXPECT_EQ(fields[0].Caption, u"自定义字段1");
  EXPECT_FALSE(fields[0].Used);
  EXPECT_EQ(fields[3].FieldName, u"txtuserdef4");  // missing: off, no caption
  EXPECT_EQ(fields[3].Caption, u"");
  EXPECT_FALSE(fields[3].Used);
}

}  // namespace
