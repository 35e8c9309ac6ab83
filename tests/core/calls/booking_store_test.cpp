// Saving a booking on a freshly delivered database: customer and booking in
// one transaction with ids from their own inserts, a second save updating
// both, a nameless card storing only the booking, a card without a birthday
// storing Null, every text bound, and counts that are no positive whole
// numbers refused before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/calls/booking_store.h"
#include "core/calls/call_times.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"

namespace {

using namespace core::calls;
using Texts = std::vector<std::u16string>;

using calls_test::At;

// std::to_string yields only ASCII digits and a minus sign, so widening each char gives the same
// text; used to compare against the customerId column, which Row reads as text.
std::u16string Decimal(std::int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

class BookingStoreTest : public dbtest::DbTest {
 protected:
  // Every text holds an apostrophe or a double quote, so a save that pasted values into its SQL
  // would fail or store them wrongly. The birthday carries 13:45, yet the rows below expect
  // midnight: only the day is stored. GroupId 7 is stored as the token "(7)".
  static TBookingCustomer Card() {
    TBookingCustomer c;
    c.Name = u"D'Arcy 王";
    c.Sex = u"女";
    c.Birthday = At(1980, 5, 1, 13, 45);
    c.Mobile = u"13800000001";
    c.Address = u"北京路'1号";
    c.Company = u"\"东方\" 酒店";
    c.Position = u"经理";
    c.UserDef = {u"010-1'2", u"二", u"三'", u"四", u"五"};
    c.GroupId = 7;
    return c;
  }
  // The call time keeps its seconds while the check-in date's 10 o'clock is stored as midnight, as
  // the expected rows show.
  static TBooking Booking() {
    TBooking b;
    b.CallNum = u"13800000001";
    b.CallTime = At(2026, 12, 6, 14, 32, 5);
    b.InDate = At(2026, 12, 8, 10);
    b.RoomType = u"豪华'双人间";
    b.Days = u"3";
    b.RoomCount = u"2";
    b.HadIn = u"未入住";
    return b;
  }
  // Binds :id as an integer and reads every field as text in select order; an empty vector means
  // no row has that id.
  Texts Row(const char16_t* sql, std::int64_t id) {
    auto& q = Query(sql);
    q.ParamByName(u"id").SetAsInteger(id);
    q.Open();
    Texts row;
    if (q.Eof()) return row;
    for (int f = 0; f < q.FieldCount(); ++f) row.push_back(q.Fields(f).AsString());
    return row;
  }
  // Field 0 is the group token and field 1 the name, as the .at() checks below rely on.
  Texts CustomerRow(std::int64_t id) {
    return Row(u"select customergroupid, name, sex, birthday, mobile, address, company, fposition, txtuserdef1, "
               u"txtuserdef2, txtuserdef3, txtuserdef4, txtuserdef5 from customer where customerid = :id",
               id);
  }
  // Field 0 is the customer id, 4 the days, 6 the room count and 7 the stay state, as the .at()
  // checks below rely on.
  Texts BookingRow(std::int64_t id) {
    return Row(u"select customerId, callnum, calltime, intime, days, roomtype, roomcount, hadin from callHistory "
               u"where callid = :id",
               id);
  }
  // Gives "customers/calls", for example "1/2", so one comparison checks both tables.
  std::u16string Counts() {
    return Scalar(u"select (select count(*) from customer) || '/' || (select count(*) from callHistory)");
  }
};

TEST_F(BookingStoreTest, ANewCallSavesCustomerAndBookingAndASecondSaveUpdatesBoth) {
  // Rows 40 and 90 belong to no save here; the last checks show the saves leave them untouched.
  Exec(u"insert into customer (customerid, name) values (40, '旧客户')");
  Exec(u"insert into callHistory (callid, customerId, callnum) values (90, 40, '1')");
  // Rows another writer adds right after each insert must not be taken for
  // the saved ones.
  con_->ExecuteScript(
      u"CREATE TRIGGER echo_customer AFTER INSERT ON customer WHEN new.name <> 'echo' "
      u"BEGIN INSERT INTO customer (name) VALUES ('echo'); END;"
      u"CREATE TRIGGER echo_call AFTER INSERT ON callHistory WHEN new.callnum <> 'echo' "
      u"BEGIN INSERT INTO callHistory (customerId, callnum) VALUES (-1, 'echo'); END");

  // Empty ids ask for a new customer and a new call.
  const TBookingSave first = SaveBooking(*con_, {}, Card(), Booking());
  ASSERT_EQ(first.Refused, TBookingRefusal::None);
  EXPECT_EQ(CustomerRow(first.Ids.CustomerId),
            (Texts{u"(7)", u"D'Arcy 王", u"女", u"1980-05-01 00:00:00", u"13800000001", u"北京路'1号", u"\"东方\" 酒店",
                   u"经理", u"010-1'2", u"二", u"三'", u"四", u"五"}));
  // The booking points at the customer inserted in the same save, not at an echo row.
  EXPECT_EQ(BookingRow(first.Ids.CallId), (Texts{Decimal(first.Ids.CustomerId), u"13800000001", u"2026-12-06 14:32:05",
                                                 u"2026-12-08 00:00:00", u"3", u"豪华'双人间", u"2", u"未入住"}));
  // Taken after the first save and its echo rows, so any row the second save adds, or echo its
  // triggers add, changes the count.
  const std::u16string counts = Counts();

  TBookingCustomer card = Card();
  card.Name = u"D'Arcy 王二";
  card.GroupId = 9;  // an existing customer keeps its groups
  TBooking booking = Booking();
  booking.Days = u"5";
  booking.HadIn = u"已入住";
  // Passing the first save's ids makes this save update those two rows.
  const TBookingSave second = SaveBooking(*con_, first.Ids, card, booking);
  EXPECT_EQ(second.Ids.CustomerId, first.Ids.CustomerId);
  EXPECT_EQ(second.Ids.CallId, first.Ids.CallId);
  // Equal counts mean the second save inserted nothing, since any insert would also have set off
  // an echo row.
  EXPECT_EQ(Counts(), counts);
  // The group stays "(7)" although the card now says 9, while the new name is written.
  EXPECT_EQ(CustomerRow(first.Ids.CustomerId).at(0), u"(7)");
  EXPECT_EQ(CustomerRow(first.Ids.CustomerId).at(1), u"D'Arcy 王二");
  EXPECT_EQ(BookingRow(first.Ids.CallId).at(4), u"5");
  EXPECT_EQ(BookingRow(first.Ids.CallId).at(7), u"已入住");
  EXPECT_EQ(CustomerRow(40).at(1), u"旧客户");
  EXPECT_EQ(BookingRow(90).at(1), u"1");
}

// A name of blanks and a tab counts as no name.
TEST_F(BookingStoreTest, ANamelessCardStoresOnlyTheBookingAndANewCustomerWithoutGroupGetsTheEmptyToken) {
  TBookingCustomer card = Card();
  card.Name = u" \t ";
  const TBookingSave nameless = SaveBooking(*con_, {}, card, Booking());
  EXPECT_EQ(nameless.Ids.CustomerId, -1);
  // No customer row is written, and the booking's customer column holds -1.
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0");
  EXPECT_EQ(BookingRow(nameless.Ids.CallId).at(0), u"-1");

  card = Card();
  card.GroupId.reset();
  // Ids with a call but no customer: the call row is updated and a customer is inserted for it.
  const TBookingSave named = SaveBooking(*con_, nameless.Ids, card, Booking());
  EXPECT_EQ(named.Ids.CallId, nameless.Ids.CallId);
  // A new customer without a group gets the token "()".
  EXPECT_EQ(CustomerRow(named.Ids.CustomerId).at(0), u"()");
  // The already stored call now points at the new customer.
  EXPECT_EQ(BookingRow(named.Ids.CallId).at(0), Decimal(named.Ids.CustomerId));
}

// The customer or the call was deleted while its page stood open (say from
// an older call in the list): what was typed is stored, as new rows.
TEST_F(BookingStoreTest, RowsDeletedSinceThePageWasOpenedAreSavedAsNewRows) {
  Exec(u"insert into customer (customerid, name) values (40, '旧客户')");
  Exec(u"insert into callHistory (callid, customerId, callnum) values (90, 40, '13800000001')");
  // Both rows are gone before the save, so ids 40 and 90 name nothing.
  Exec(u"delete from customer where customerid = 40");
  Exec(u"delete from callHistory where callid = 90");

  const TBookingSave named = SaveBooking(*con_, {40, 90}, Card(), Booking());
  ASSERT_EQ(named.Refused, TBookingRefusal::None);
  // The returned ids are those of the newly inserted rows, never the stale ones passed in.
  EXPECT_NE(named.Ids.CustomerId, 40);
  EXPECT_NE(named.Ids.CallId, 90);
  EXPECT_EQ(CustomerRow(named.Ids.CustomerId),
            (Texts{u"(7)", u"D'Arcy 王", u"女", u"1980-05-01 00:00:00", u"13800000001", u"北京路'1号", u"\"东方\" 酒店",
                   u"经理", u"010-1'2", u"二", u"三'", u"四", u"五"}));
  EXPECT_EQ(BookingRow(named.Ids.CallId), (Texts{Decimal(named.Ids.CustomerId), u"13800000001", u"2026-12-06 14:32:05",
                                                 u"2026-12-08 00:00:00", u"3", u"豪华'双人间", u"2", u"未入住"}));

  // A nameless card of a deleted customer books under no customer.
  Exec(u"insert into customer (customerid, name) values (77, '旧客户')");
  Exec(u"delete from customer where customerid = 77");
  TBookingCustomer nameless = Card();
  nameless.Name.clear();
  // Ids of a deleted customer and no call, with a nameless card: only a booking is inserted.
  const TBookingSave booked = SaveBooking(*con_, {77, -1}, nameless, Booking());
  EXPECT_EQ(booked.Ids.CustomerId, -1);
  EXPECT_EQ(BookingRow(booked.Ids.CallId).at(0), u"-1");
  // One customer from the first save, two bookings; the deleted customers 40 and 77 are not
  // counted.
  EXPECT_EQ(Counts(), u"1/2");
}

// A card whose birthday picker is unticked knows no birthday: it is stored
// as Null, never as a made-up day, on a new customer and over a stored one.
TEST_F(BookingStoreTest, ACardWithoutABirthdayStoresNullAndOneWithABirthdayStoresItsDay) {
  struct Case {
    const char* what;
    const char16_t* stored;  // the customer's birthday before, as SQL; nullptr: a new customer
    bool hasBirthday;
    // Unused, and 0, when hasBirthday is false.
    base::text::TDateTime birthday;
    const char16_t* expected;  // nullptr: Null
  } const cases[] = {
      {"new, no birthday", nullptr, false, 0, nullptr},
      {"new, a birthday", nullptr, true, At(1990, 7, 8, 9, 30), u"1990-07-08 00:00:00"},
      {"stored, unticked", u"'1975-01-02 00:00:00'", false, 0, nullptr},
      {"stored, kept", u"'1975-01-02 00:00:00'", true, At(1975, 1, 2), u"1975-01-02 00:00:00"},
      {"stored, changed", u"'1975-01-02 00:00:00'", true, At(1976, 3, 4), u"1976-03-04 00:00:00"},
      {"none stored, still none", u"NULL", false, 0, nullptr},
      {"none stored, set", u"NULL", true, At(2001, 12, 31), u"2001-12-31 00:00:00"},
  };
  // All cases share one database, so each stored case inserts its own customer and takes the
  // highest id as its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBookingIds ids;
    if (c.stored) {
      Exec(u"insert into customer (name, birthday) values ('旧客户', " + std::u16string(c.stored) + u")");
      const std::u16string id = Scalar(u"select max(customerid) from customer");
      ids.CustomerId = std::stoll(std::string(id.begin(), id.end()));
    }
    TBookingCustomer card = Card();
    // Cleared first, so an unticked case passes an empty birthday rather than the sample card's
    // day.
    card.Birthday = {};
    if (c.hasBirthday) card.Birthday = c.birthday;
    const TBookingSave save = SaveBooking(*con_, ids, card, Booking());
    ASSERT_EQ(save.Refused, TBookingRefusal::None);
    if (c.stored) {
      // A stored customer is updated in place, not replaced by a new row.
      EXPECT_EQ(save.Ids.CustomerId, ids.CustomerId);
    }
    // Looked up by the saved id, which for a new customer is the one the save returns.
    auto& q = Query(u"select birthday from customer where customerid = :id");
    q.ParamByName(u"id").SetAsInteger(save.Ids.CustomerId);
    q.Open();
    ASSERT_FALSE(q.Eof());
    if (c.expected) {
      EXPECT_EQ(q.Fields(0).AsString(), c.expected);
    } else {
      EXPECT_TRUE(q.Fields(0).IsNull()) << base::text::ToUtf8(q.Fields(0).AsString());
    }
  }
}

TEST_F(BookingStoreTest, AFailedBookingInsertLeavesNoCustomerBehind) {
  // The trigger aborts every call insert, so the save fails after its customer insert.
  con_->ExecuteScript(
      u"CREATE TRIGGER refuse BEFORE INSERT ON callHistory BEGIN SELECT RAISE(ABORT, 'no bookings today'); END");
  EXPECT_THROW(SaveBooking(*con_, {}, Card(), Booking()), core::db::EDatabaseError);
  // The customer row is gone as well, so both inserts were undone together; no transaction is left
  // open.
  EXPECT_EQ(Counts(), u"0/0");
  EXPECT_FALSE(con_->InTransaction());
  // The connection goes on working.
  con_->ExecuteScript(u"DROP TRIGGER refuse");
  // The same connection saves normally once the trigger is dropped.
  EXPECT_EQ(SaveBooking(*con_, {}, Card(), Booking()).Refused, TBookingRefusal::None);
  EXPECT_EQ(Counts(), u"1/1");
}

// The cases show the accepted form: ASCII digits only, no sign, no decimal point, no text, not
// blank, above zero and at most 2147483647.
TEST_F(BookingStoreTest, CountsThatAreNoPositiveWholeNumbersAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::u16string days, rooms;
    TBookingRefusal refused;
  } const cases[] = {
      {u"0", u"1", TBookingRefusal::Days},
      {u"-1", u"1", TBookingRefusal::Days},
      {u"1.5", u"1", TBookingRefusal::Days},
      {u"", u"1", TBookingRefusal::Days},
      {u"3天", u"1", TBookingRefusal::Days},
      {u"1 or 1=1", u"1", TBookingRefusal::Days},
      {u"2147483648", u"1", TBookingRefusal::Days},
      {u"１", u"1", TBookingRefusal::Days},  // full-width digit
      {u"1", u"0", TBookingRefusal::RoomCount},
      {u"1", u"2'", TBookingRefusal::RoomCount},
      {u"1", u" ", TBookingRefusal::RoomCount},
      {u"1", u"+2", TBookingRefusal::RoomCount},
  };
  Exec(u"insert into customer (customerid, name) values (5, '张三')");
  for (const Case& c : cases) {
    TBooking booking = Booking();
    booking.Days = c.days;
    booking.RoomCount = c.rooms;
    // Each refused case is tried once with no customer and once with the stored customer 5 and no
    // call.
    for (const TBookingIds ids : {TBookingIds{}, TBookingIds{5, -1}}) {
      const TBookingSave save = SaveBooking(*con_, ids, Card(), booking);
      EXPECT_EQ(save.Refused, c.refused) << std::string(c.days.begin(), c.days.end());
      // A refused save hands back the ids it was given, unchanged.
      EXPECT_EQ(save.Ids.CustomerId, ids.CustomerId);
      EXPECT_EQ(save.Ids.CallId, ids.CallId);
    }
  }
  // After every refusal only customer 5 exists and no call, and its name was not overwritten by
  // the card.
  EXPECT_EQ(Counts(), u"1/0");
  EXPECT_EQ(CustomerRow(5).at(1), u"张三");
  // Each refusal has its own non-empty text to show.
  EXPECT_EQ(RefusalText(TBookingRefusal::Days).empty(), false);
  EXPECT_NE(RefusalText(TBookingRefusal::Days), RefusalText(TBookingRefusal::RoomCount));

  // Whole numbers as typed, blanks around them ignored, leading zeros read.
  TBooking booking = Booking();
  booking.Days = u" 07 ";
  booking.RoomCount = u"2147483647";
  const TBookingSave save = SaveBooking(*con_, {}, Card(), booking);
  ASSERT_EQ(save.Refused, TBookingRefusal::None);
  // " 07 " is stored as the number 7: blanks trimmed, leading zero dropped.
  EXPECT_EQ(BookingRow(save.Ids.CallId).at(4), u"7");
  // 2147483647 is accepted while 2147483648 above was refused.
  EXPECT_EQ(BookingRow(save.Ids.CallId).at(6), u"2147483647");
}

}  // namespace
