/*
 * Validates and saves the booking page. SaveBooking parses the typed days and room count first,
 * then, inside one transaction, writes the customer card through WriteCustomer and the call's
 * booking through WriteBooking. Each writer first tries an update of the given id. When the id is
 * -1, or the update touched no row, it inserts instead and takes the new id from
 * sqlite3_last_insert_rowid on the connection's handle.
 */
#include "core/calls/booking_store.h"

#include <sqlite3.h>

#include <memory>

#include "core/addressbook/group_tokens.h"
#include "base/text/decimal.h"
#include "base/text/trim.h"
#include "core/calls/booking_card.h"
#include "core/calls/call_store.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/store_query.h"
#include "core/store/message_store.h"

namespace core::calls {
namespace {

// Binds every card parameter except pgroups and pid, which only one of the two customer statements
// has.
void BindCard(core::db::TADOQuery& q, const TBookingCustomer& c) {
  q.ParamByName(u"pname").SetAsString(c.Name);
  q.ParamByName(u"psex").SetAsString(c.Sex);
  // No birthday binds Null through Clear; a birthday binds its day-start text, so only the day is
  // stored.
  if (c.Birthday)
    q.ParamByName(u"pbirthday").SetAsString(core::DayStartText(*c.Birthday));
  else
    q.ParamByName(u"pbirthday").Clear();
  q.ParamByName(u"pmobile").SetAsString(c.Mobile);
  q.ParamByName(u"paddress").SetAsString(c.Address);
  q.ParamByName(u"pcompany").SetAsString(c.Company);
  q.ParamByName(u"pposition").SetAsString(c.Position);
  for (int i = 0; i < 5; ++i)
    q.ParamByName(u"pdef" + std::u16string(1, static_cast<char16_t>(u'1' + i)))
        .SetAsString(c.UserDef[static_cast<std::size_t>(i)]);
}

std::int64_t WriteCustomer(core::db::TADOConnection& connection, std::int64_t id, const TBookingCustomer& c) {
  if (id != -1) {
    auto q = core::db::StoreQuery(connection,
                       u"update customer set name = :pname, sex = :psex, birthday = :pbirthday, Mobile = :pmobile, "
                       u"address = :paddress, company = :pcompany, fposition = :pposition, txtuserdef1 = :pdef1, "
                       u"txtuserdef2 = :pdef2, txtuserdef3 = :pdef3, txtuserdef4 = :pdef4, txtuserdef5 = :pdef5 "
                       u"where customerid = :pid");
    BindCard(*q, c);
    q->ParamByName(u"pid").SetAsInteger(id);
    q->ExecSQL();
    if (q->RowsAffected() > 0) return id;
    // The customer was deleted since the card was opened: the card becomes
    // a new customer rather than an update of nothing.
  }
  auto q = core::db::StoreQuery(connection,
                     u"insert into customer (customergroupid,name,sex,birthday,mobile,address,company,fposition,"
                     u"txtuserdef1,txtuserdef2,txtuserdef3,txtuserdef4,txtuserdef5) values (:pgroups,:pname,:psex,"
                     u":pbirthday,:pmobile,:paddress,:pcompany,:pposition,:pdef1,:pdef2,:pdef3,:pdef4,:pdef5)");
  BindCard(*q, c);
  // Groups are bound only for the insert; the update statement leaves an existing customer's
  // customergroupid alone.
  q->ParamByName(u"pgroups").SetAsString(c.GroupId ? core::addressbook::GroupToken(*c.GroupId) : std::u16string(u"()"));
  q->ExecSQL();
  // The rowid of the insert just run on this connection is the new customerid.
  return sqlite3_last_insert_rowid(connection.Handle());
}

// Updates the booking's row, or inserts one when id is -1. The row's id; -1
// when the update found no such row.
std::int64_t WriteBookingRow(core::db::TADOConnection& connection, std::int64_t id, std::int64_t customerId,
                             const TBooking& b, int days, int rooms) {
  // One query object serves both statements. The shared parameters are bound below, before pid,
  // which only the update has.
  auto q = core::db::StoreQuery(connection,
                     id != -1 ? u"update callHistory set callnum = :pcallnum, calltime = :pcalltime, intime = :pintime, "
                                u"days = :pdays, customerid = :pcustomerid, roomtype = :proomtype, roomCount = :proomcount, "
                                u"hadin = :phadin where CallId = :pid"
                              : u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) "
                                u"values (:pcustomerid,:pcallnum,:pcalltime,:pintime,:pdays,:proomtype,:proomcount,:phadin)");
  q->ParamByName(u"pcustomerid").SetAsInteger(customerId);
  q->ParamByName(u"pcallnum").SetAsString(b.CallNum);
  q->ParamByName(u"pcalltime").SetAsString(CallTimeText(b.CallTime));
  q->ParamByName(u"pintime").SetAsString(core::DayStartText(b.InDate));
  q->ParamByName(u"pdays").SetAsInteger(days);
  q->ParamByName(u"proomtype").SetAsString(b.RoomType);
  q->ParamByName(u"proomcount").SetAsInteger(rooms);
  q->ParamByName(u"phadin").SetAsString(b.HadIn);
  if (id != -1) {
    q->ParamByName(u"pid").SetAsInteger(id);
    q->ExecSQL();
    // -1 tells WriteBooking that the row is gone, so it inserts instead.
    return q->RowsAffected() > 0 ? id : -1;
  }
  q->ExecSQL();
  return sqlite3_last_insert_rowid(connection.Handle());
}

std::int64_t WriteBooking(core::db::TADOConnection& connection, std::int64_t id, std::int64_t customerId,
                          const TBooking& b, int days, int rooms) {
  if (id != -1) {
    // A call deleted since the page was opened: the booking is stored anew.
    const std::int64_t updated = WriteBookingRow(connection, id, customerId, b, days, rooms);
    if (updated != -1) return updated;
  }
  // Reached with id -1, or after an update that matched nothing; either way a fresh row is
  // inserted.
  return WriteBookingRow(connection, -1, customerId, b, days, rooms);
}

}  // namespace

std::optional<int> PositiveCount(std::u16string_view typed) {
  const std::u16string_view text = base::text::TrimBlanks(typed);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Checked after each digit, so value never exceeds 2147483647 * 10 + 9 and the int64 cannot
    // overflow. For example, "2147483648" is refused at its last digit.
    value = value * 10 + (c - u'0');
    if (value > 2147483647) return std::nullopt;
  }
  // All zeros, such as "0" or "000", give 0 and are refused. Other leading zeros pass, so "007"
  // gives 7.
  if (value < 1) return std::nullopt;
  return static_cast<int>(value);
}

std::u16string RefusalText(TBookingRefusal refused) {
  switch (refused) {
    case TBookingRefusal::Days: return u"预订天数必须是正整数！";
    case TBookingRefusal::RoomCount: return u"预订套数必须是正整数！";
    case TBookingRefusal::None: break;
  }
  return {};
}

TBookingSave SaveBooking(core::db::TADOConnection& connection, const TBookingIds& ids, const TBookingCustomer& customer,
                         const TBooking& booking) {
  TBookingSave save;
  save.Ids = ids;
  // Both counts are checked before the transaction opens, so a refusal leaves the database
  // untouched and returns the ids as given.
  const std::optional<int> days = PositiveCount(booking.Days);
  if (!days) {
    save.Refused = TBookingRefusal::Days;
    return save;
  }
  const std::optional<int> rooms = PositiveCount(booking.RoomCount);
  if (!rooms) {
    save.Refused = TBookingRefusal::RoomCount;
    return save;
  }
  // The ids are gathered in a copy and put into the result only after the commit succeeds.
  TBookingIds stored = ids;
  connection.BeginTrans();
  try {
    // A blank name writes no customer. The booking then keeps the given customer id only if that
    // row still exists.
    if (!base::text::TrimBlanks(customer.Name).empty())
      stored.CustomerId = WriteCustomer(connection, ids.CustomerId, customer);
    else if (ids.CustomerId != -1 && !CustomerExists(connection, ids.CustomerId))
      stored.CustomerId = -1;  // never a booking of a customer that is gone
    // The booking is written with the id WriteCustomer returned, so a customer inserted in this
    // transaction is the one booked.
    stored.CallId = WriteBooking(connection, ids.CallId, stored.CustomerId, booking, *days, *rooms);
    connection.CommitTrans();
  } catch (...) {
    // Rolls back only while the transaction is still open, then rethrows the failure to the
    // caller.
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  save.Ids = stored;
  return save;
}

}  // namespace core::calls
