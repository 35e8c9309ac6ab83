/*
 * The listing and the clearing bind the same filter into statements with the same conditions, so a
 * clear deletes exactly the rows the listing showed. The listing also adds a constant success
 * column and orders by commit time, newest first.
 */
#include "core/history/sent_history.h"

#include <memory>

#include "core/store/message_store.h"

namespace core {

const char16_t kSentHistorySql[] =
    u"select '提交成功' as success,* from smssendList where smstype='发送' and loginid=:pid and "
    u"sendtime>=:pStartTime and sendtime<=:pEndtime and sendstatus = 1 and sendtext like :psendtext order by "
    u"committime desc ";

namespace {

constexpr char16_t kClearSql[] =
    u"delete from smssendList where smstype='发送' and loginid=:pid and sendtime>=:pStartTime and "
    u"sendtime<=:pEndtime and sendstatus = 1 and sendtext like :psendtext";

// Parameter names must match those in both statements. The day range becomes start and end texts,
// and the keyword is wrapped so that it matches anywhere in the text.
void Bind(core::db::TADOQuery& query, const THistoryFilter& filter) {
  query.ParamByName(u"pid").SetAsString(filter.LoginId);
  query.ParamByName(u"pStartTime").SetAsString(DayStartText(filter.StartDay));
  query.ParamByName(u"pEndtime").SetAsString(DayEndText(filter.EndDay));
  query.ParamByName(u"psendtext").SetAsString(LikeAnywhere(filter.Keyword));
}

}  // namespace

void OpenSentHistory(core::db::TADOQuery& query, const THistoryFilter& filter) {
  query.Close();
  // The query is closed first, so new values take effect on Open. The statement is replaced only
  // when it differs.
  if (query.SQL() != kSentHistorySql) query.SetSQL(kSentHistorySql);
  Bind(query, filter);
  query.Open();
}

int ClearSentHistory(core::db::TADOConnection& connection, const THistoryFilter& filter) {
  // A fresh query is made for each clear; the unique_ptr frees it on return and when ExecSQL
  // throws.
  auto query = std::make_unique<core::db::TADOQuery>(nullptr);
  query->SetConnection(&connection);
  query->SetSQL(kClearSql);
  Bind(*query, filter);
  return query->ExecSQL();
}

}  // namespace core
