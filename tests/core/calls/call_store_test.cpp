// The caller-ID store on a freshly delivered database: who is calling, the
// record of a call with its id from the insert, the call list of a range of
// days and a caller's history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "core/calls/booking_store.h"
#include "core/calls/call_store.h"
#include "core/calls/call_times.h"
#include "core/db/db_fixture.h"

namespace {

using namespace core::calls;
using base::text::EncodeDateTime;
using Texts = std::vector<std::u16string>;

using calls_test::At;

class CallStoreTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(u"insert into customer (customerid, name, mobile, txtuserdef1, txtuserdef2) values "
         u"(10, 'O''Neil 张三', '13800000001', '', ''),"
         u"(11, '李四', '', '010-6666''7777', ''),"
         u"(12, '王五', '', '', '0571-88880000'),"
         u"(13, '赵六', '13900000009', '', ''),"
         u"(14, '钱七', '', '13900000009', '')");
  }
  static std::string Ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  Texts Column(core::db::TADOQuery& q, const char16_t* field) {
    Texts out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(field).AsString());
    return out;
  }
  std::u16string CallNum(std::int64_t id) {
    const std::string digits = std::to_string(id);
    return Scalar(u"select callnum from callHistory where callid = " + std::u16string(digits.begin(), digits.end()));
  }
};

TEST_F(CallStoreTest, LookupFindsTheCustomerByMobileOrEitherUserFieldAndNamesAnUnknownCaller) {
  struct Case {
    std::u16string number;
    std::int64_t id;
    std::u16string name;
  } const cases[] = {
      {u"13800000001", 10, u"O'Neil 张三"},        // mobile
      {u"010-6666'7777", 11, u"李四"},             // txtuserdef1, with a quote in the number
      {u"0571-88880000", 12, u"王五"},             // txtuserdef2
      {u"13900000009", 13, u"赵六"},               // two customers: the first one
      {u"13800000002", -1, u"未知"},               // nobody
      {u"' or '1'='1", -1, u"未知"},               // a number is a value, never SQL
      // No number, withheld, unavailable: no one, though every customer
      // above has empty user fields.
      {u"", -1, u"未知"},
      {u"P", -1, u"未知"},
      {u"O", -1, u"未知"},
      {u"号码已隐藏", -1, u"未知"},
  };
  for (const Case& c : cases) {
    const TCaller caller = LookupCaller(*con_, c.number);
    EXPECT_EQ(caller.CustomerId, c.id) << Ascii(c.number);
    EXPECT_EQ(caller.Name, c.name) << Ascii(c.number);
  }
}

TEST_F(CallStoreTest, ACallIsRecordedWithTheCallersIdAndTheIdOfItsOwnRow) {
  // A row another writer adds right after each call (here a trigger) must not
  // be taken for the call's own row.
  con_->ExecuteScript(
      u"CREATE TRIGGER echo AFTER INSERT ON callHistory WHEN new.callnum <> 'echo' "
      u"BEGIN INSERT INTO callHistory (customerId, callnum) VALUES (-1, 'echo'); END");
  const auto now = At(2026, 12, 6, 14, 32, 5);
  const std::int64_t known = InsertCall(*con_, LookupCaller(*con_, u"0571-88880000"), u"0571-88880000", now);
  const std::int64_t unknown = InsertCall(*con_, LookupCaller(*con_, u"1'3"), u"1'3", now);
  EXPECT_EQ(CallNum(known), u"0571-88880000");
  EXPECT_EQ(CallNum(unknown), u"1'3");
  auto& q = Query(u"select customerId, calltime, intime, days, roomtype, roomcount, hadin from callHistory where callid = :id");
  const Texts expected[] = {
      {u"12", u"2026-12-06 14:32:05", u"2026-12-06 00:00:00", u"0", u"", u"0", u""},
      {u"-1", u"2026-12-06 14:32:05", u"2026-12-06 00:00:00", u"0", u"", u"0", u""},
  };
  const std::int64_t ids[] = {known, unknown};
  for (int i = 0; i < 2; ++i) {
    q.Close();
    q.ParamByName(u"id").SetAsInteger(ids[i]);
    q.Open();
    ASSERT_FALSE(q.Eof());
    Texts row;
    for (int f = 0; f < 7; ++f) row.push_back(q.Fields(f).AsString());
    EXPECT_EQ(row, expected[i]) << i;
  }
}

TEST_F(CallStoreTest, ACallWithoutANumberIsRecordedAndShownInWords) {
  const struct {
    std::u16string reported;
    std::u16string shown;
    bool noNumber;  // no one's, and no history's
  } cases[] = {
      {u"P", u"号码已隐藏", true},  // withheld by the caller
      {u"O", u"号码不可用", true},  // not passed on
      {u"", u"号码不可用", true},
      {u"13800000001", u"13800000001", false},
      {u"PO", u"PO", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallerNumber(c.reported), c.shown) << Ascii(c.reported);
    EXPECT_EQ(IsNoNumber(c.reported), c.noNumber) << Ascii(c.reported);
    EXPECT_EQ(IsNoNumber(c.shown), c.noNumber) << Ascii(c.reported);
  }
  const std::u16string withheld = CallerNumber(u"P");
  EXPECT_EQ(CallPopupText(withheld, u"2026-12-06 14:32:05", u"未知"),
            u"来电号码：号码已隐藏\n\r来电时间：2026-12-06 14:32:05\n\r客户名称：未知");
}

TEST_F(CallStoreTest, ThePopupShowsNumberTimeAndName) {
  EXPECT_EQ(std::u16string(kCallPopupTitle), u"新来电");
  EXPECT_EQ(CallPopupText(u"13800000001", u"2026-12-06 14:32:05", u"未知"),
            u"来电号码：13800000001\n\r来电时间：2026-12-06 14:32:05\n\r客户名称：未知");
}

TEST_F(CallStoreTest, TheCallListShowsTheDaysCallsLatestFirstWithTheCustomersName) {
  InsertCall(*con_, {10, u"O'Neil 张三"}, u"13800000001", At(2026, 12, 5, 23, 59, 59));  // the day before
  InsertCall(*con_, {}, u"555'1", At(2026, 12, 6, 0, 0, 0));
  InsertCall(*con_, {12, u"王五"}, u"0571-88880000", At(2026, 12, 7, 23, 59, 59));
  InsertCall(*con_, {10, u"O'Neil 张三"}, u"13800000001", At(2026, 12, 7, 9, 0, 0));
  InsertCall(*con_, {}, u"999", At(2026, 12, 8, 0, 0, 0));  // the day after
  auto& q = Query(u"");
  OpenCallHistory(q, At(2026, 12, 6, 15), At(2026, 12, 7, 1));  // only the days count
  EXPECT_EQ(q.SQL(), kCallHistorySql);
  EXPECT_EQ(Column(q, u"callnum"), (Texts{u"0571-88880000", u"13800000001", u"555'1"}));
  EXPECT_EQ(Column(q, u"name"), (Texts{u"王五", u"O'Neil 张三", u""}));
  EXPECT_EQ(Column(q, u"calltime"), (Texts{u"2026-12-07 23:59:59", u"2026-12-07 09:00:00", u"2026-12-06 00:00:00"}));
  for (const char16_t* field : {u"callid", u"customerId", u"intime", u"days", u"roomtype", u"roomcount", u"hadin"})
    EXPECT_NE(q.FindField(field), nullptr) << Ascii(field);

  // Re-opened for another range on the same query.
  OpenCallHistory(q, At(2026, 12, 8), At(2026, 12, 8));
  EXPECT_EQ(Column(q, u"callnum"), (Texts{u"999"}));
}

TEST_F(CallStoreTest, ACallersHistoryIsTheCustomersAndTheNumbersButOnlyTheNumbersWithoutACustomer) {
  InsertCall(*con_, {10, u""}, u"13800000001", At(2026, 12, 1, 8));
  InsertCall(*con_, {10, u""}, u"020-1", At(2026, 12, 3, 8));  // the customer from another phone
  InsertCall(*con_, {}, u"13800000001", At(2026, 12, 2, 8));    // the number before it was known
  InsertCall(*con_, {}, u"66'6", At(2026, 12, 4, 8));
  InsertCall(*con_, {}, u"777", At(2026, 12, 5, 8));  // another unknown caller
  auto& q = Query(u"");
  OpenCallerHistory(q, 10, u"13800000001");
  EXPECT_EQ(Column(q, u"callnum"), (Texts{u"020-1", u"13800000001", u"13800000001"}));
  OpenCallerHistory(q, -1, u"66'6");
  EXPECT_EQ(Column(q, u"callnum"), (Texts{u"66'6"}));
  OpenCallerHistory(q, -1, u"13800000001");
  EXPECT_EQ(Column(q, u"calltime"), (Texts{u"2026-12-02 08:00:00", u"2026-12-01 08:00:00"}));
}

// Bookings saved from the address book carry no number; withheld calls carry
// no number either. Neither joins one caller's history to another's.
TEST_F(CallStoreTest, ACallersHistoryNeverTakesInOtherCallersWithoutANumber) {
  TBooking booking;
  booking.CallTime = At(2026, 12, 1, 8);
  booking.InDate = At(2026, 12, 2);
  booking.Days = u"1";
  booking.RoomCount = u"1";
  booking.HadIn = u"未入住";
  for (const std::int64_t customer : {10, 11}) {
    TBookingCustomer card;
    card.Name = customer == 10 ? u"张三" : u"李四";
    booking.RoomType = customer == 10 ? u"单人间" : u"双人间";
    ASSERT_EQ(SaveBooking(*con_, {customer, -1}, card, booking).Refused, TBookingRefusal::None);
  }
  InsertCall(*con_, {}, CallerNumber(u"P"), At(2026, 12, 3, 8));
  InsertCall(*con_, {}, CallerNumber(u"P"), At(2026, 12, 4, 8));
  InsertCall(*con_, {}, CallerNumber(u""), At(2026, 12, 5, 8));

  auto& q = Query(u"");
  OpenCallerHistory(q, 10, u"");
  EXPECT_EQ(Column(q, u"roomtype"), (Texts{u"单人间"}));
  OpenCallerHistory(q, 11, u"");
  EXPECT_EQ(Column(q, u"roomtype"), (Texts{u"双人间"}));
  OpenCallerHistory(q, -1, CallerNumber(u"P"));
  EXPECT_EQ(Column(q, u"callnum"), Texts{});
  OpenCallerHistory(q, -1, CallerNumber(u"O"));
  EXPECT_EQ(Column(q, u"callnum"), Texts{});
}

// A lookup among a hundred thousand customers searches the indexes of the
// three columns instead of reading the table.
TEST_F(CallStoreTest, TheLookupAmongAHundredThousandCustomersSearchesIndexesOnly) {
  con_->ExecuteScript(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
      u"INSERT INTO customer (name, mobile, txtuserdef1, txtuserdef2) "
      u"SELECT '客户' || i, '139' || i, '010-' || i, '0571-' || i FROM n");
  EXPECT_EQ(LookupCaller(*con_, u"0571-99999").Name, u"客户99999");
  EXPECT_EQ(LookupCaller(*con_, u"010-5").Name, u"客户5");
  auto& plan = Query(std::u16string(u"EXPLAIN QUERY PLAN ") + kCallerLookupSql);
  plan.ParamByName(u"pnum").SetAsString(u"13900000001");
  plan.Open();
  Texts steps = Column(plan, u"detail");
  std::u16string all;
  for (const std::u16string& s : steps) all += s + u"\n";
  for (const char16_t* index : {u"USING INDEX customer_mobile", u"USING INDEX customer_txtuserdef1", u"USING INDEX customer_txtuserdef2"})
    EXPECT_NE(all.find(index), std::u16string::npos) << Ascii(all);
  EXPECT_EQ(all.find(u"SCAN customer"), std::u16string::npos) << Ascii(all);
}

// A caller's history among a hundred thousand calls, by customer and number
// or by number alone, searches the indexes of those columns instead of
// reading every call.
TEST_F(CallStoreTest, ACallersHistoryAmongAHundredThousandCallsSearchesIndexesOnly) {
  con_->ExecuteScript(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
      u"INSERT INTO callHistory (customerId, callnum, calltime) "
      u"SELECT i % 5000, '139' || i, '2026-12-06 08:00:00' FROM n");
  auto& q = Query(u"");
  OpenCallerHistory(q, 77, u"13977");
  EXPECT_EQ(q.RecordCount(), 20);  // customer 77's twenty calls, 13977 among them
  OpenCallerHistory(q, kNoCustomer, u"13999999");
  EXPECT_EQ(q.RecordCount(), 1);
  const struct {
    const char16_t* sql;
    std::vector<const char16_t*> indexes;
  } cases[] = {
      {kCustomerOrNumberHistorySql, {u"INDEX callHistory_customerId", u"INDEX callHistory_callnum"}},
      {kCustomerHistorySql, {u"INDEX callHistory_customerId"}},
      {kNumberHistorySql, {u"INDEX callHistory_callnum"}},
  };
  for (const auto& c : cases) {
    auto& plan = Query(std::u16string(u"EXPLAIN QUERY PLAN ") + c.sql);
    if (plan.Parameters().FindParam(u"pcustomerid")) plan.ParamByName(u"pcustomerid").SetAsInteger(77);
    if (plan.Parameters().FindParam(u"pcallnum")) plan.ParamByName(u"pcallnum").SetAsString(u"13977");
    plan.Open();
    std::u16string all;
    for (const std::u16string& s : Column(plan, u"detail")) all += s + u"\n";
    for (const char16_t* index : c.indexes) EXPECT_NE(all.find(index), std::u16string::npos) << Ascii(all);
    EXPECT_EQ(all.find(u"SCAN callHistory"), std::u16string::npos) << Ascii(all);
  }
}

}  // namespace
