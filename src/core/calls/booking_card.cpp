/*
 * Reads the rows the booking page is filled from, each through its own bound query made by
 * StoreQuery and opened at once. LoadCustomer and LoadCall read only the first matching row and
 * turn Null texts into empty ones through Text. RoomTypes and CustomerGroups walk every row with
 * Next until Eof.
 */
#include "core/calls/booking_card.h"

#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/store_query.h"

namespace core::calls {

namespace {

// A Null field reads as the empty text, so no caller has to test for Null itself.
std::u16string Text(const core::db::TADOQuery& q, std::u16string_view field) {
  const core::db::TField& f = q.FieldByName(field);
  return f.IsNull() ? std::u16string() : f.AsString();
}

}  // namespace

std::optional<TStoredCustomer> LoadCustomer(core::db::TADOConnection& connection, std::int64_t customerId) {
  auto q = core::db::StoreQuery(connection, u"select * from customer where customerid = :pcustomerid");
  q->ParamByName(u"pcustomerid").SetAsInteger(customerId);
  q->Open();
  if (q->Eof()) return std::nullopt;
  TStoredCustomer c;
  c.Card.Name = Text(*q, u"name");
  c.Card.Sex = Text(*q, u"sex");
  c.Card.Mobile = Text(*q, u"mobile");
  c.Card.Position = Text(*q, u"fposition");
  c.Card.Address = Text(*q, u"address");
  c.Card.Company = Text(*q, u"company");
  const char16_t* userDefs[] = {u"txtuserdef1", u"txtuserdef2", u"txtuserdef3", u"txtuserdef4", u"txtuserdef5"};
  for (int i = 0; i < 5; ++i) c.Card.UserDef[i] = Text(*q, userDefs[i]);
  const core::db::TField& birthday = q->FieldByName(u"birthday");
  // Both Null and an empty text leave Birthday unset; AsDateTime is reached only for a non-empty
  // value.
  if (!birthday.IsNull() && !birthday.AsString().empty()) c.Card.Birthday = birthday.AsDateTime();
  // Kept as the raw token text, such as "(2)(5)"; the card's GroupId stays unset.
  c.GroupIds = Text(*q, u"customergroupid");
  return c;
}

bool CustomerExists(core::db::TADOConnection& connection, std::int64_t customerId) {
  auto q = core::db::StoreQuery(connection, u"select 1 from customer where customerid = :pcustomerid");
  q->ParamByName(u"pcustomerid").SetAsInteger(customerId);
  q->Open();
  return !q->Eof();
}

std::optional<TStoredCall> LoadCall(core::db::TADOConnection& connection, std::int64_t callId) {
  auto q = core::db::StoreQuery(connection, u"select * from callHistory where callid = :pcallid");
  q->ParamByName(u"pcallid").SetAsInteger(callId);
  q->Open();
  if (q->Eof()) return std::nullopt;
  TStoredCall c;
  c.CallId = q->FieldByName(u"callid").AsLargeInt();
  const core::db::TField& customer = q->FieldByName(u"customerId");
  // A call without a customer is stored as Null and reads as -1, the same value TBookingIds uses
  // for a new customer.
  c.CustomerId = customer.IsNull() ? -1 : customer.AsLargeInt();
  c.Booking.CallNum = Text(*q, u"callnum");
  c.Booking.CallTime = q->FieldByName(u"calltime").AsDateTime();
  c.Booking.InDate = q->FieldByName(u"intime").AsDateTime();
  c.Booking.RoomType = Text(*q, u"roomtype");
  // Days and room count are read as their texts, the form in which TBooking carries them as typed.
  c.Booking.Days = Text(*q, u"days");
  c.Booking.RoomCount = Text(*q, u"roomcount");
  c.Booking.HadIn = Text(*q, u"hadin");
  return c;
}

std::vector<std::u16string> RoomTypes(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select typename from roomtype order by rowid");
  q->Open();
  std::vector<std::u16string> names;
  for (; !q->Eof(); q->Next()) names.push_back(Text(*q, u"typename"));
  return names;
}

std::vector<TGroupName> CustomerGroups(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select customergroupID, customergroupName from customergroup order by customergroupID");
  q->Open();
  std::vector<TGroupName> groups;
  // The group id is read through Text, so it comes back as decimal text; GroupIdsToNames compares
  // that text with the ids taken from a token list.
  for (; !q->Eof(); q->Next()) groups.push_back({Text(*q, u"customergroupID"), Text(*q, u"customergroupName")});
  return groups;
}

}  // namespace core::calls
