// The calls of the caller-ID window: who is calling (looked up among the
// customers), the record of each call in callHistory, the call list of a
// range of days and the history a booking page shows for one caller. Every
// value is bound; a new row's id comes from its own insert.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/datetime.h"

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::calls {

// customerId of a call whose number belongs to no customer.
inline constexpr std::int64_t kNoCustomer = -1;
// The name shown for such a caller.
inline constexpr const char16_t* kUnknownCaller = u"未知";

struct TCaller {
  std::int64_t CustomerId = kNoCustomer;
  std::u16string Name = kUnknownCaller;
};

// What a call without a number is recorded and shown as: the caller withheld
// it (the modem prints "P"), or the network did not pass it on ("O", or an
// empty number).
inline constexpr const char16_t* kWithheldNumber = u"号码已隐藏";
inline constexpr const char16_t* kUnavailableNumber = u"号码不可用";

// The number a call is recorded and shown under: the modem's number as it
// stands, or for an empty one and the two marks, their words.
std::u16string CallerNumber(const std::u16string& reported);
// True when the text names no line: empty, one of the two marks or their
// words. Such a number belongs to no customer and to no history.
bool IsNoNumber(std::u16string_view number);

// The first customer (lowest customerid) whose mobile, txtuserdef1 or
// txtuserdef2 equals the number as it stands; else kNoCustomer and
// kUnknownCaller, at once for a number that names no line (IsNoNumber). A
// Null name shows as empty.
TCaller LookupCaller(core::db::TADOConnection& connection, const std::u16string& number);
// Its statement, with the number as pnum; each searched column has an index.
extern const char16_t kCallerLookupSql[];

// Records a call: the caller's customer id, the number, the call time, the
// day as its intime, no days, room type, rooms or state. The new callid.
std::int64_t InsertCall(core::db::TADOConnection& connection, const TCaller& caller, const std::u16string& number,
                        base::text::TDateTime now);

// "YYYY-MM-DD hh:mm:ss", the stored form of a call time.
std::u16string CallTimeText(base::text::TDateTime t);

// The pop-up's title and its three lines (line feed then carriage return
// between them).
inline constexpr const char16_t* kCallPopupTitle = u"新来电";
std::u16string CallPopupText(const std::u16string& number, const std::u16string& timeText, const std::u16string& name);

// The call list's statement (qryCallHistory), with pstarttime and pendtime.
extern const char16_t kCallHistorySql[];
// Sets the statement and the day range ("YYYY-MM-DD 00:00:00" of the first
// day to "YYYY-MM-DD 23:59:59" of the last) and opens the query: the
// customer's name and every call column, latest call first.
void OpenCallHistory(core::db::TADOQuery& query, base::text::TDateTime firstDay, base::text::TDateTime lastDay);

// A caller's earlier bookings, latest first: those of the customer or of the
// number; for a caller without a customer record (kNoCustomer) only those of
// the number. A number that names no line (IsNoNumber) adds none: without a
// customer the history is then empty.
// The statements: with pcustomerid and pcallnum, pcustomerid only, pcallnum only.
extern const char16_t kCustomerOrNumberHistorySql[];
extern const char16_t kCustomerHistorySql[];
extern const char16_t kNumberHistorySql[];
void OpenCallerHistory(core::db::TADOQuery& query, std::int64_t customerId, const std::u16string& callNum);

}  // namespace core::calls
