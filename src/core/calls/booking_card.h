// What the booking page reads to fill itself: the stored customer card, the
// stored booking of a call, the room types and the customer groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/calls/booking_store.h"
#include "core/calls/group_names.h"

namespace core::db {
class TADOConnection;
}

namespace core::calls {

struct TStoredCustomer {
  // GroupId unset: the groups are in GroupIds. Birthday none: Null or an
  // empty text, the customer has no birthday.
  TBookingCustomer Card;
  std::u16string GroupIds;  // the token list, such as "(2)(5)"
};

struct TStoredCall {
  std::int64_t CallId = -1;
  std::int64_t CustomerId = -1;
  TBooking Booking;  // Days and RoomCount as their decimal texts
};

// The customer row, or none when there is no such customer.
std::optional<TStoredCustomer> LoadCustomer(core::db::TADOConnection& connection, std::int64_t customerId);
// Whether there is a customer row with this id.
bool CustomerExists(core::db::TADOConnection& connection, std::int64_t customerId);
// The call row, or none when there is no such call.
std::optional<TStoredCall> LoadCall(core::db::TADOConnection& connection, std::int64_t callId);
// Every room type name, in the order they were entered.
std::vector<std::u16string> RoomTypes(core::db::TADOConnection& connection);
// Every customer group (id in decimal, name), by id.
std::vector<TGroupName> CustomerGroups(core::db::TADOConnection& connection);

}  // namespace core::calls
