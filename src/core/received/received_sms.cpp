#include "core/received/received_sms.h"

#include <memory>

#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/query.h"

namespace core {

namespace {

constexpr char16_t kInsertSql[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,smsfolder,"
    u"smstype)values(:Ploginid,:Psendlist,:Psendtext,:Psendtime,:Pschetime,:plistcount,:pcommittime,:psequence,1,"
    u"'接收')";

// Cuts `text` at its first comma: the head, and the rest after the comma;
// nullopt when there is no comma.
std::optional<std::pair<std::u16string_view, std::u16string_view>> CutAtComma(std::u16string_view text) {
  const auto comma = text.find(u',');
  if (comma == std::u16string_view::npos) return std::nullopt;
  return std::make_pair(text.substr(0, comma), text.substr(comma + 1));
}

}  // namespace

TReceivedSMS SplitReceivedRecord(std::u16string_view record) {
  TReceivedSMS sms;
  const auto first = CutAtComma(record);
  if (!first) {
    sms.Text = record;
    sms.Problem = u"no comma in the record; kept whole as the text";
    return sms;
  }
  sms.Sender = first->first;
  const auto second = CutAtComma(first->second);
  if (!second) {
    sms.Text = first->second;
    sms.Problem = u"no send time in the record";
    return sms;
  }
  sms.SendTimeText = second->first;
  sms.Text = second->second;
  sms.SendTime = base::text::ParseDateTime(base::text::ToUtf8(sms.SendTimeText));
  if (!sms.SendTime) sms.Problem = u"send time \"" + sms.SendTimeText + u"\" is no date; stored without it";
  return sms;
}

TReceiveStoreResult StoreReceivedSMS(db::TADOConnection& connection, const std::u16string& loginId,
                                     const std::vector<std::u16string>& reply, base::text::TDateTime now) {
  TReceiveStoreResult result;
  if (reply.size() < 2) return result;
  const auto query = std::make_unique<db::TADOQuery>(nullptr);
  query->SetConnection(&connection);
  query->SetSQL(kInsertSql);
  db::TParameter& pLogin = query->ParamByName(u"Ploginid");
  db::TParameter& pSender = query->ParamByName(u"Psendlist");
  db::TParameter& pText = query->ParamByName(u"Psendtext");
  db::TParameter& pStoredAt = query->ParamByName(u"Psendtime");
  db::TParameter& pCommitted = query->ParamByName(u"pcommittime");
  pLogin.SetAsString(loginId);
  pStoredAt.SetAsDateTime(now);
  query->ParamByName(u"Pschetime").SetAsString(u"");
  query->ParamByName(u"plistcount").SetAsInteger(1);
  query->ParamByName(u"psequence").SetAsString(u"");

  connection.BeginTrans();
  try {
    for (std::size_t i = 1; i < reply.size(); ++i) {
      // An empty element carries no message: nothing to keep.
      if (reply[i].empty()) {
        result.Problems.push_back(u"record " + base::text::FromUtf8(std::to_string(i)) + u": empty, skipped");
        continue;
      }
      const TReceivedSMS sms = SplitReceivedRecord(reply[i]);
      pSender.SetAsString(sms.Sender);
      pText.SetAsString(sms.Text);
      if (sms.SendTime)
        pCommitted.SetAsDateTime(*sms.SendTime);
      else
        pCommitted.Clear();
      query->ExecSQL();
      ++result.Stored;
      if (!sms.Problem.empty()) result.Problems.push_back(u"record " + base::text::FromUtf8(std::to_string(i)) +
                                                          u": " + sms.Problem + u": " + reply[i]);
    }
    connection.CommitTrans();
  } catch (...) {
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  return result;
}

}  // namespace core
