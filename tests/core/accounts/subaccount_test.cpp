// The sub-account codes, the records of the service's list, the balance of a
// charge, and the store of the local mirror table on a fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/accounts/subaccount_codes.h"
#include "core/accounts/subaccount_store.h"
#include "core/db/db_fixture.h"

namespace {

using namespace core::accounts;
using Texts = std::vector<std::u16string>;

// Narrows each UTF-16 unit to one char; used only for failure messages, where non-ASCII text comes
// out garbled.
std::string Ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Code 0 and code 1 each have their own type text, and every other code, negative or large, gets
// the same type as 2. Only code 0 gives the status 启用.
TEST(SubAccountCodes, TypeAndStatusTextsOfEachCode) {
  const struct {
    int code;
    std::u16string type, status;
  } cases[] = {
      {0, u"普通帐户", u"启用"}, {1, u"代理帐户", u"停用"}, {2, u"测试帐户", u"停用"},
      {3, u"测试帐户", u"停用"}, {-1, u"测试帐户", u"停用"}, {99, u"测试帐户", u"停用"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubAccountTypeText(c.code), c.type) << c.code;
    EXPECT_EQ(SubAccountStatusText(c.code), c.status) << c.code;
  }
}

// Fields are taken by their position between commas. A balance or code that is not a whole number,
// such as 12.5, x or an empty or missing field, becomes -1, and any field after the sixth is
// ignored.
TEST(SubAccountCodes, ARecordIsSixFieldsAtSuccessiveCommasWithBadNumbersAsMinusOne) {
  const struct {
    std::u16string element;
    TSubAccountRecord record;
  } cases[] = {
      {u"sub1,北京路1号,13800000001,250,1,0", {u"sub1", u"北京路1号", u"13800000001", 250, 1, 0}},
      {u"sub2,,,0,2,3", {u"sub2", u"", u"", 0, 2, 3}},
      {u"sub3,addr,phone,12.5,x,", {u"sub3", u"addr", u"phone", -1, -1, -1}},
      {u"sub4,addr", {u"sub4", u"addr", u"", -1, -1, -1}},
      {u"sub5,a,p,7,0,1,extra", {u"sub5", u"a", u"p", 7, 0, 1}},
  };
  for (const auto& c : cases) {
    const TSubAccountRecord r = ParseSubAccountRecord(c.element);
    EXPECT_EQ(r.LoginId, c.record.LoginId) << Ascii(c.element);
    EXPECT_EQ(r.Address, c.record.Address) << Ascii(c.element);
    EXPECT_EQ(r.Phone, c.record.Phone) << Ascii(c.element);
    EXPECT_EQ(r.Balance, c.record.Balance) << Ascii(c.element);
    EXPECT_EQ(r.Type, c.record.Type) << Ascii(c.element);
    EXPECT_EQ(r.Status, c.record.Status) << Ascii(c.element);
  }
}

// The stored text is trimmed and then added to: " 20 " with 5 gives 25, and "-1" with 1 gives 0.
// Empty text, a decimal, Chinese numerals or a trailing unit all give nullopt.
TEST(SubAccountCodes, AChargeAddsToAWholeBalanceAndRefusesAnyOtherText) {
  const struct {
    std::u16string stored;
    long long count;
    std::optional<long long> result;
  } cases[] = {
      {u"20", 30, 50}, {u" 20 ", 5, 25}, {u"0", 7, 7}, {u"-1", 1, 0},
      {u"", 5, std::nullopt}, {u"12.5", 5, std::nullopt}, {u"二十", 5, std::nullopt}, {u"20条", 5, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChargedBalance(c.stored, c.count), c.result) << Ascii(c.stored);
}

// Each test starts with five rows: four of 'demo', two of them sharing the loginid "twice", and
// one of 'other' that shares the loginid "known" with a 'demo' row.
class SubAccountStoreTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(u"insert into subaccount (parentid,name,type,balance,loginid,phone,address,status) values "
         u"('demo','','普通帐户','10','known','111','old address','启用'),"
         u"('demo','','测试帐户','5','twice','','','启用'),"
         u"('demo','','测试帐户','6','twice','','','启用'),"
         u"('other','','普通帐户','99','known','999','elsewhere','启用'),"
         u"('demo','','普通帐户','3','gone','','','启用')");
  }
  // Joins the columns of each row with '|' into one text, in 编号 order, so a whole row compares as
  // one string. The where text is pasted into the SQL as it stands.
  Texts Rows(const char16_t* where = u"1=1") {
    auto& q = Query(std::u16string(u"select parentid||'|'||loginid||'|'||type||'|'||balance||'|'||phone||'|'||"
                                   u"address||'|'||status from subaccount where ") +
                    where + u" order by \"编号\"");
    q.Open();
    Texts rows;
    for (; !q.Eof(); q.Next()) rows.push_back(q.Fields(0).AsString());
    return rows;
  }
};

TEST_F(SubAccountStoreTest, TheListingHoldsOnlyTheAccountsOwnRows) {
  auto& q = Query(u"");
  OpenSubAccounts(q, u"demo");
  EXPECT_EQ(q.RecordCount(), 4);
  OpenSubAccounts(q, u"other");
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(CurrentRow(q).Address, u"elsewhere");
  // This id would match every row if it were pasted into the SQL; the listing finds none.
  OpenSubAccounts(q, u"' or '1'='1");
  EXPECT_EQ(q.RecordCount(), 0);
}

// The first element is a header and is skipped. known takes codes 1 and 3 as 代理帐户 and 停用. Only the
// first of the two "twice" rows changes (balance 7, the other keeps 6), so Updated is 2. gone
// stays, and o'brien is inserted with its quotes, type 5 as 测试帐户. The 'other' row named known is
// untouched.
TEST_F(SubAccountStoreTest, ARefreshUpdatesKnownRowsInsertsUnknownOnesAndLeavesTheRest) {
  const Texts list = {u"loginid,address,phone,balance,type,status",
                      u"known,新地址,13800000001,250,1,3",
                      u"twice,,,7,2,0",
                      u"new1,addr,phone,12,0,0",
                      u"o'brien,it's,x,1,5,1"};
  const TMergeResult result = MergeSubAccounts(*con_, u"demo", list);
  EXPECT_EQ(result.Updated, 2);
  EXPECT_EQ(result.Inserted, 2);
  EXPECT_EQ(Rows(u"parentid = 'demo'"),
            (Texts{u"demo|known|代理帐户|250|13800000001|新地址|停用", u"demo|twice|测试帐户|7|||启用",
                   u"demo|twice|测试帐户|6|||启用", u"demo|gone|普通帐户|3|||启用",
                   u"demo|new1|普通帐户|12|phone|addr|启用", u"demo|o'brien|测试帐户|1|x|it's|停用"}));
  EXPECT_EQ(Rows(u"parentid = 'other'"), (Texts{u"other|known|普通帐户|99|999|elsewhere|启用"}));
}

// An empty list, a header alone and a single empty string each change no row.
TEST_F(SubAccountStoreTest, AListWithoutRecordsChangesNothing) {
  const Texts before = Rows();
  for (const Texts& list : {Texts{}, Texts{u"loginid,address,phone,balance,type,status"}, Texts{u""}}) {
    const TMergeResult result = MergeSubAccounts(*con_, u"demo", list);
    EXPECT_EQ(result.Inserted + result.Updated, 0);
    EXPECT_EQ(Rows(), before);
  }
}

// Quotes and semicolons are stored as given. The status and balance setters write to the row under
// the cursor. DeleteCurrent removes only that row, so both 'known' rows remain.
TEST_F(SubAccountStoreTest, NewRowsAndChangesToTheCurrentRowAreStoredAsGiven) {
  InsertSubAccount(*con_, TSubAccountRow{u"demo", u"", u"代理帐户", u"20", u"x'y", u"p", u"a;b", u"启用"});
  auto& q = Query(u"");
  OpenSubAccounts(q, u"demo");
  ASSERT_TRUE(q.Locate(u"loginid", {std::u16string(u"x'y")}));
  SetCurrentStatus(q, u"停用");
  SetCurrentBalance(q, 45);
  EXPECT_EQ(Rows(u"loginid = 'x''y'"), (Texts{u"demo|x'y|代理帐户|45|p|a;b|停用"}));
  ASSERT_TRUE(q.Locate(u"loginid", {std::u16string(u"gone")}));
  DeleteCurrent(q);
  EXPECT_TRUE(Rows(u"loginid = 'gone'").empty());
  EXPECT_EQ(Rows(u"loginid = 'known'").size(), 2u);
}

}  // namespace
