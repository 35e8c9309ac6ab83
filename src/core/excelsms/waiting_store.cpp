#include "core/excelsms/waiting_store.h"

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/store_query.h"
#include "core/db/stored_date.h"
#include "core/db/value_codes.h"

namespace core::excelsms {

// The account's unsent single-number rows, except the compose page's batches
// whose outcome is not known: its send road keeps a row for each batch, with
// the part's sequence, waiting in folder 4 until the outcome is stored, and
// gives it a commit time as the batch goes to the service. Such a row still
// waiting, or moved elsewhere after it was handed over, may have been sent
// and charged already; sending it from here could send it twice. Rows the
// road never handed over (recorded as failed at the next start) have no
// commit time and are the page's as its other failures are.
const char16_t kWaitingMessagesSql[] =
    u"select * from smssendList where loginid=:pid and sendstatus = 0 and listcount =1 "
    u"and not (coalesce(\"sequence\", '') <> '' and (smsfolder = 4 or coalesce(committime, '') <> '')) "
    u"order by \"编号\"";

namespace {

// Exactly the rows the listing shows.
constexpr char16_t kClearSql[] =
    u"delete from smssendList where loginid=:pid and sendstatus = 0 and listcount =1 "
    u"and not (coalesce(\"sequence\", '') <> '' and (smsfolder = 4 or coalesce(committime, '') <> ''))";

constexpr char16_t kInsertSql[] =
    u"insert into smssendlist (loginid,sendtext,sendlist,listcount,sendstatus,smsfolder) "
    u"values(:ploginid,:psendtext,:psendlist,:plistcount,:psendstatus,:psmsfolder)";

// Only a row still waiting is marked: a row cleared or sent meanwhile stays as it is.
constexpr char16_t kMarkSentSql[] =
    u"update smssendlist set sendstatus = :psendstatus, committime = :pcommittime, schetime = :pschetime, "
    u"sendtime = :psendtime, \"sequence\" = :psequence, smsfolder = :psmsfolder "
    u"where \"编号\" = :pid and sendstatus = :pwaiting";

}  // namespace

void OpenWaitingMessages(core::db::TADOQuery& query, const std::u16string& loginId) {
  query.Close();
  if (query.SQL() != kWaitingMessagesSql) query.SetSQL(kWaitingMessagesSql);
  query.ParamByName(u"pid").SetAsString(loginId);
  query.Open();
}

std::vector<TWaitingRow> ListedRows(core::db::TADOQuery& query) {
  std::vector<TWaitingRow> rows;
  if (!query.Active()) return rows;
  const core::db::TField& id = query.FieldByName(u"编号");
  const core::db::TField& number = query.FieldByName(u"sendlist");
  const core::db::TField& text = query.FieldByName(u"sendtext");
  rows.reserve(static_cast<std::size_t>(query.RecordCount()));
  for (query.First(); !query.Eof(); query.Next())
    rows.push_back(TWaitingRow{id.AsLargeInt(), number.AsString(), text.AsString()});
  query.First();
  return rows;
}

int ClearWaitingMessages(core::db::TADOConnection& connection, const std::u16string& loginId) {
  auto q = core::db::StoreQuery(connection, kClearSql);
  q->ParamByName(u"pid").SetAsString(loginId);
  return q->ExecSQL();
}

TWaitingMessageWriter::TWaitingMessageWriter(core::db::TADOConnection& connection, std::u16string loginId)
    : connection_(connection),
      loginId_(std::move(loginId)),
      insert_(core::db::StoreQuery(connection, kInsertSql)),
      text_(&insert_->ParamByName(u"psendtext")),
      number_(&insert_->ParamByName(u"psendlist")) {
  insert_->ParamByName(u"ploginid").SetAsString(loginId_);
  insert_->ParamByName(u"plistcount").SetAsInteger(1);
  insert_->ParamByName(u"psendstatus").SetAsInteger(core::db::kSendStatusFailed);
  insert_->ParamByName(u"psmsfolder").SetAsInteger(core::db::kFolderSpreadsheetWaiting);
}

TWaitingMessageWriter::~TWaitingMessageWriter() {
  if (!open_) return;
  try {
    connection_.RollbackTrans();
  } catch (const core::db::EDatabaseError&) {
    // The connection has already ended the transaction.
  }
}

void TWaitingMessageWriter::Begin() {
  connection_.BeginTrans();
  open_ = true;
}

void TWaitingMessageWriter::Append(const std::u16string& number, const std::u16string& text) {
  text_->SetAsString(text);
  number_->SetAsString(number);
  insert_->ExecSQL();
}

void TWaitingMessageWriter::Commit() {
  connection_.CommitTrans();
  open_ = false;
}

TDbSentRowMarks::TDbSentRowMarks(core::db::TADOConnection& connection)
    : update_(core::db::StoreQuery(connection, kMarkSentSql)) {
  update_->ParamByName(u"psendstatus").SetAsInteger(core::db::kSendStatusAccepted);
  update_->ParamByName(u"psmsfolder").SetAsInteger(core::db::kFolderSent);
  update_->ParamByName(u"pwaiting").SetAsInteger(core::db::kSendStatusFailed);
}

TDbSentRowMarks::~TDbSentRowMarks() = default;

void TDbSentRowMarks::MarkSent(std::int64_t id, base::text::TDateTime when, const std::u16string& schTime,
                               const std::u16string& sequence) {
  const std::u16string moment = core::db::StoredDateTimeText(when);
  auto& q = *update_;
  q.ParamByName(u"pcommittime").SetAsString(moment);
  q.ParamByName(u"psendtime").SetAsString(moment);
  q.ParamByName(u"pschetime").SetAsString(schTime);
  q.ParamByName(u"psequence").SetAsString(sequence);
  q.ParamByName(u"pid").SetAsInteger(id);
  q.ExecSQL();
}

}  // namespace core::excelsms
