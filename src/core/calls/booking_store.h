// Saving the booking page: the customer card (when it has a name) and the
// booking of the call, both in one transaction, so either both rows are
// stored or neither. Days and room count arrive as typed and must be
// positive whole numbers; otherwise nothing is written. Every value is
// bound; new rows' ids come from their own inserts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/datetime.h"

namespace core::db {
class TADOConnection;
}

namespace core::calls {

struct TBookingCustomer {
  std::u16string Name;  // blank: no customer is written
  std::u16string Sex;   // "男", "女" or empty
  // Only the day counts; none is stored as Null (no birthday).
  std::optional<base::text::TDateTime> Birthday;
  std::u16string Mobile;
  std::u16string Address;
  std::u16string Company;
  std::u16string Position;
  std::array<std::u16string, 5> UserDef;  // txtuserdef1..5
  // A new customer's group; none stores the empty token "()". An existing
  // customer keeps the groups it has.
  std::optional<int> GroupId;
};

struct TBooking {
  std::u16string CallNum;
  base::text::TDateTime CallTime = 0;
  base::text::TDateTime InDate = 0;  // only the day counts
  std::u16string RoomType;
  std::u16string Days;       // as typed
  std::u16string RoomCount;  // as typed
  std::u16string HadIn;      // "未入住" or "已入住"
};

// -1 in either: the row is new and is inserted.
struct TBookingIds {
  std::int64_t CustomerId = -1;
  std::int64_t CallId = -1;
};

enum class TBookingRefusal { None, Days, RoomCount };

struct TBookingSave {
  TBookingRefusal Refused = TBookingRefusal::None;
  TBookingIds Ids;  // the stored rows' ids; unchanged when refused
};

// The value of a positive whole number typed in a count box (blanks around
// it ignored, at most 2147483647); none for anything else.
std::optional<int> PositiveCount(std::u16string_view typed);

// The warning for a refused save.
std::u16string RefusalText(TBookingRefusal refused);

// Saves the card and the booking. A refused count writes nothing. A database
// failure rolls back both rows and raises core::db::EDatabaseError.
// Rows deleted since the page was opened lose nothing typed: a customer id
// or call id that matches no row is saved as a new row, and a nameless card
// with a customer id that is gone books under -1 (no customer).
TBookingSave SaveBooking(core::db::TADOConnection& connection, const TBookingIds& ids, const TBookingCustomer& customer,
                         const TBooking& booking);

}  // namespace core::calls
