/*
 * Writes the sent-folder row of a message sent to one number, and renders the same insert as text
 * for the log. Both forms put listcount 1, smsfolder 2 and sendstatus 1 in as literals and use
 * `now` for both sendtime and committime; only the executed statement binds its values.
 */
#include "core/webinterface/single_sms_record.h"

#include <memory>

#include "core/db/stored_date.h"
#include "core/db/query.h"

namespace core {

namespace {

using core::db::StoredDateTimeText;

constexpr char16_t kInsertSql[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,"
    u"smsfolder,sendstatus) values(:loginid,:sendlist,:sendtext,:sendtime,:schetime,1,:committime,:sequence,2,1)";

}  // namespace

std::u16string SingleSMSLogText(const TSingleSMS& sms, base::text::TDateTime now) {
  const std::u16string when = StoredDateTimeText(now);
  return u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,"
         u"smsfolder,sendstatus) values('" +
         sms.LoginId + u"','" + sms.SendList + u"','" + sms.SendText + u"','" + when + u"','" + sms.SchTime +
         u"',1,'" + when + u"','" + sms.Sequence + u"',2,1)";
}

void InsertSingleSMS(core::db::TADOConnection& connection, const TSingleSMS& sms, base::text::TDateTime now) {
  // The unique_ptr frees the query when the function returns or when anything in it throws.
  const auto query = std::make_unique<core::db::TADOQuery>(nullptr);
  query->SetConnection(&connection);
  query->SetSQL(kInsertSql);
  query->ParamByName(u"loginid").SetAsString(sms.LoginId);
  query->ParamByName(u"sendlist").SetAsString(sms.SendList);
  query->ParamByName(u"sendtext").SetAsString(sms.SendText);
  // Bound as a date-time here, while the log text writes the same moment through
  // StoredDateTimeText.
  query->ParamByName(u"sendtime").SetAsDateTime(now);
  query->ParamByName(u"schetime").SetAsString(sms.SchTime);
  query->ParamByName(u"committime").SetAsDateTime(now);
  query->ParamByName(u"sequence").SetAsString(sms.Sequence);
  query->ExecSQL();
}

}  // namespace core
