// What the booking page reads back on a freshly delivered database: the
// stored customer card (a Null or empty birthday told apart, texts with
// apostrophes as stored), a call's booking (a Null customer as none), the
// room types as entered and the groups by id, and none for rows that are
// not there.
#include <gtest/gtest.h>

#include <string>

#include "base/text/datetime.h"
#include "core/calls/booking_card.h"
#include "core/calls/call_times.h"
#include "core/db/db_fixture.h"

namespace {

using namespace core::calls;
using calls_test::At;

// Uses the DbTest fixture's Exec and con_. Each test inserts its own rows with fixed ids, so an id
// that is never inserted (14, 32) shows what a missing row gives.
class BookingCardTest : public dbtest::DbTest {};

TEST_F(BookingCardTest, ACustomersCardComesBackAsStored) {
  // Apostrophes are doubled only inside these SQL literals; the checks below expect single ones
  // back, so the loader hands texts back exactly as the database holds them. The group column
  // holds the token text '(2)(5)'.
  Exec(u"insert into customer (customerid, customergroupid, name, sex, birthday, mobile, fposition, company, address, "
       u"txtuserdef1, txtuserdef2, txtuserdef3, txtuserdef4, txtuserdef5) values (12, '(2)(5)', 'O''Neil 王', '女', "
       u"'1986-02-03 00:00:00', '13800000001', '经理''s', '''东方''', '路''1号', 'a''1', 'b', 'c', 'd', 'e')");
  // Only the name is set, so the birthday and every other text of customer 13 is Null.
  Exec(u"insert into customer (customerid, name) values (13, '无生日')");
  // Unlike customer 13, this birthday is an empty text rather than Null.
  Exec(u"insert into customer (customerid, name, birthday) values (15, '空生日', '')");

  const auto card = LoadCustomer(*con_, 12);
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->Card.Name, u"O'Neil 王");
  EXPECT_EQ(card->Card.Sex, u"女");
  ASSERT_TRUE(card->Card.Birthday.has_value());
  // The stored value is midnight of that day, which is what At gives when only the date is passed.
  EXPECT_EQ(*card->Card.Birthday, At(1986, 2, 3));
  EXPECT_EQ(card->Card.Mobile, u"13800000001");
  EXPECT_EQ(card->Card.Position, u"经理's");
  EXPECT_EQ(card->Card.Company, u"'东方'");
  EXPECT_EQ(card->Card.Address, u"路'1号");
  // The five user-defined texts come back in column order, txtuserdef1 to txtuserdef5.
  EXPECT_EQ(card->Card.UserDef, (std::array<std::u16string, 5>{u"a'1", u"b", u"c", u"d", u"e"}));
  // The group token text is handed back unparsed.
  EXPECT_EQ(card->GroupIds, u"(2)(5)");

  const auto bare = LoadCustomer(*con_, 13);
  ASSERT_TRUE(bare.has_value());
  EXPECT_FALSE(bare->Card.Birthday.has_value()) << "a Null birthday is told apart from a stored day";
  EXPECT_EQ(bare->Card.Mobile, u"") << "Null texts read as empty";
  EXPECT_EQ(bare->GroupIds, u"");

  // No row with id 14 exists, so the result is an empty optional rather than a blank card.
  EXPECT_FALSE(LoadCustomer(*con_, 14).has_value());

  // An empty text is no birthday either, as in the address book's dialog.
  const auto blank = LoadCustomer(*con_, 15);
  ASSERT_TRUE(blank.has_value());
  EXPECT_FALSE(blank->Card.Birthday.has_value());

  // CustomerExists agrees with LoadCustomer: true for 12, false for the never-inserted 14.
  EXPECT_TRUE(CustomerExists(*con_, 12));
  EXPECT_FALSE(CustomerExists(*con_, 14));
}

TEST_F(BookingCardTest, ACallsBookingComesBackWithItsTimesAndCounts) {
  // Call 31 has a Null customer and empty texts and zero counts, as a call that was never booked.
  Exec(u"insert into callHistory (callid, customerId, callnum, calltime, intime, days, roomtype, roomcount, hadin) "
       u"values (30, 12, '13800000001', '2026-12-06 14:32:05', '2026-12-08 00:00:00', 3, '豪华''双人间', 2, '已入住'),"
       u"(31, NULL, '13800000002', '2026-12-06 15:00:00', '2026-12-06 00:00:00', 0, '', 0, '')");
  const auto call = LoadCall(*con_, 30);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->CallId, 30);
  EXPECT_EQ(call->CustomerId, 12);
  EXPECT_EQ(call->Booking.CallNum, u"13800000001");
  // The call time keeps its seconds.
  EXPECT_EQ(call->Booking.CallTime, At(2026, 12, 6, 14, 32, 5));
  EXPECT_EQ(call->Booking.InDate, At(2026, 12, 8));
  // Days and room count are stored as numbers but read back as texts.
  EXPECT_EQ(call->Booking.Days, u"3");
  EXPECT_EQ(call->Booking.RoomType, u"豪华'双人间");
  EXPECT_EQ(call->Booking.RoomCount, u"2");
  EXPECT_EQ(call->Booking.HadIn, u"已入住");

  const auto unknown = LoadCall(*con_, 31);
  ASSERT_TRUE(unknown.has_value());
  // A Null customerId column is read as -1.
  EXPECT_EQ(unknown->CustomerId, -1) << "a call without a customer";
  EXPECT_FALSE(LoadCall(*con_, 32).has_value());
}

TEST_F(BookingCardTest, RoomTypesComeAsEnteredAndGroupsById) {
  // Clearing both tables first leaves only the rows inserted below, so whole lists can be
  // compared.
  Exec(u"delete from roomtype");
  Exec(u"delete from customergroup");
  Exec(u"insert into roomtype (typename) values ('标准间'), ('大床房''s'), ('套房')");
  Exec(u"insert into customergroup (customergroupid, customergroupname) values (5, 'B'), (2, 'A')");
  // The expected order is the insert order, not the order of the texts.
  EXPECT_EQ(RoomTypes(*con_), (std::vector<std::u16string>{u"标准间", u"大床房's", u"套房"}));
  // The groups were inserted as 5 then 2 but come back as 2 then 5, their ids given as texts.
  const std::vector<TGroupName> groups = CustomerGroups(*con_);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Id, u"2");
  EXPECT_EQ(groups[0].Name, u"A");
  EXPECT_EQ(groups[1].Id, u"5");
  EXPECT_EQ(groups[1].Name, u"B");
}

}  // namespace
