/*
 * Maps the modem's number to the one recorded and finds the customer a number belongs to. Records
 * each call in callHistory, and opens the call list and a caller's history on a query the caller
 * owns. CallerNumber and IsNoNumber agree on which texts name no line, so a withheld or
 * unavailable call is never looked up or matched in a history.
 */
#include "core/calls/call_store.h"

#include <sqlite3.h>

#include <memory>

#include "core/db/stored_date.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/store_query.h"
#include "core/store/message_store.h"

namespace core::calls {

// The left join keeps calls whose customer is missing or -1; their name comes back Null.
const char16_t kCallHistorySql[] =
    u"SELECT customer.name,h.*\r\n"
    u"FROM callHistory h left JOIN customer ON h.customerId = customer.customerid where  h.calltime>=:pstarttime and "
    u"h.calltime<=:pendtime\r\n"
    u" order by calltime desc";

// The same pnum fills all three comparisons. Ordering by customerid with limit 1 picks the lowest
// id when several customers share the number.
const char16_t kCallerLookupSql[] =
    u"select customerid,name from customer where mobile = :pnum or txtuserdef1 = :pnum or txtuserdef2 = :pnum "
    u"order by customerid limit 1";

namespace {

constexpr char16_t kWithheldMark[] = u"P";
constexpr char16_t kUnavailableMark[] = u"O";

}  // namespace

std::u16string CallerNumber(const std::u16string& reported) {
  // "P" maps to the withheld words; an empty number and "O" map to the unavailable words; anything
  // else is kept as it stands.
  if (reported == kWithheldMark) return kWithheldNumber;
  if (reported.empty() || reported == kUnavailableMark) return kUnavailableNumber;
  return reported;
}

bool IsNoNumber(std::u16string_view number) {
  // Accepts both the marks and their words, so it gives the same answer before or after
  // CallerNumber.
  return number.empty() || number == kWithheldMark || number == kUnavailableMark || number == kWithheldNumber ||
         number == kUnavailableNumber;
}

TCaller LookupCaller(core::db::TADOConnection& connection, const std::u16string& number) {
  if (IsNoNumber(number)) return TCaller{};
  auto q = core::db::StoreQuery(connection, kCallerLookupSql);
  q->ParamByName(u"pnum").SetAsString(number);
  q->Open();
  TCaller caller;
  if (q->Eof()) return caller;
  // Fields are read by position: 0 is customerid and 1 is name, as in kCallerLookupSql's select
  // list.
  caller.CustomerId = q->Fields(0).AsLargeInt();
  caller.Name = q->Fields(1).AsString();
  return caller;
}

std::u16string CallTimeText(base::text::TDateTime t) { return core::db::StoredDateTimeText(t); }

std::int64_t InsertCall(core::db::TADOConnection& connection, const TCaller& caller, const std::u16string& number,
                        base::text::TDateTime now) {
  auto q = core::db::StoreQuery(connection,
                     u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) "
                     u"values (:pcustomerid,:pcallnum,:pcalltime,:pintime,0,'',0,'')");
  q->ParamByName(u"pcustomerid").SetAsInteger(caller.CustomerId);
  q->ParamByName(u"pcallnum").SetAsString(number);
  q->ParamByName(u"pcalltime").SetAsString(CallTimeText(now));
  q->ParamByName(u"pintime").SetAsString(core::DayStartText(now));
  q->ExecSQL();
  return sqlite3_last_insert_rowid(connection.Handle());
}

std::u16string CallPopupText(const std::u16string& number, const std::u16string& timeText, const std::u16string& name) {
  return u"来电号码：" + number + u"\n\r" + u"来电时间：" + timeText + u"\n\r" + u"客户名称：" + name;
}

void OpenCallHistory(core::db::TADOQuery& query, base::text::TDateTime firstDay, base::text::TDateTime lastDay) {
  query.Close();
  // The statement is replaced only when it differs from the one the query already holds.
  if (query.SQL() != kCallHistorySql) query.SetSQL(kCallHistorySql);
  query.ParamByName(u"pstarttime").SetAsString(core::DayStartText(firstDay));
  query.ParamByName(u"pendtime").SetAsString(core::DayEndText(lastDay));
  query.Open();
}

const char16_t kCustomerOrNumberHistorySql[] =
    u"select * from callHistory where customerid = :pcustomerid or callnum=:pcallnum order by calltime desc";
const char16_t kCustomerHistorySql[] = u"select * from callHistory where customerid = :pcustomerid order by calltime desc";
const char16_t kNumberHistorySql[] = u"select * from callHistory where callnum=:pcallnum order by calltime desc";

void OpenCallerHistory(core::db::TADOQuery& query, std::int64_t customerId, const std::u16string& callNum) {
  query.Close();
  const bool byCustomer = customerId != kNoCustomer;
  const bool byNumber = !IsNoNumber(callNum);
  // Four cases: both, customer only, number only, or neither. The last opens a statement that
  // yields no rows, so the query still opens, but empty.
  query.SetSQL(byCustomer && byNumber ? kCustomerOrNumberHistorySql
               : byCustomer           ? kCustomerHistorySql
               : byNumber             ? kNumberHistorySql
                                      : u"select * from callHistory where 0");
  // Only the parameters that the chosen statement contains are bound.
  if (byCustomer) query.ParamByName(u"pcustomerid").SetAsInteger(customerId);
  if (byNumber) query.ParamByName(u"pcallnum").SetAsString(callNum);
  query.Open();
}

}  // namespace core::calls
