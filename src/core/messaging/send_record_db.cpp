#include "core/messaging/send_record_db.h"

#include <sqlite3.h>

#include <string>

#include "core/db/stored_date.h"
#include "base/text/decimal.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/value_codes.h"

namespace core::messaging {
namespace {

using base::text::Decimal;

using core::db::StoredDateTimeText;

}  // namespace

TDbSendRecordStore::TDbSendRecordStore(core::db::TADOConnection& connection)
    : connection_(connection),
      insert_(std::make_unique<core::db::TADOQuery>(nullptr)),
      update_(std::make_unique<core::db::TADOQuery>(nullptr)) {
  insert_->SetConnection(&connection_);
  insert_->SetSQL(kSendInsertSql);
  update_->SetConnection(&connection_);
  update_->SetSQL(u"update smssendlist set sendlist = :psendlist, listcount = :plistcount where _rowid_ = :pid");
}

TDbSendRecordStore::~TDbSendRecordStore() = default;

std::int64_t TDbSendRecordStore::Insert(const TSendRow& row) {
  auto& q = *insert_;
  q.ParamByName(u"Ploginid").SetAsString(row.LoginId);
  q.ParamByName(u"Psendlist").SetAsString(row.SendList);
  q.ParamByName(u"Psendtext").SetAsString(row.SendText);
  q.ParamByName(u"Psendtime").SetAsString(StoredDateTimeText(row.SendTime));
  q.ParamByName(u"Pschetime").SetAsString(row.SchTime);
  q.ParamByName(u"plistcount").SetAsString(Decimal(row.ListCount));
  q.ParamByName(u"pcommittime").SetAsString(row.Accepted ? StoredDateTimeText(row.SendTime) : u"");
  q.ParamByName(u"psequence").SetAsString(row.Accepted ? row.Sequence : u"");
  q.ParamByName(u"psmsfolder").SetAsString(Decimal(row.Accepted ? core::db::kFolderSent : core::db::kFolderFailed));
  q.ParamByName(u"psendstatus").SetAsInteger(row.Accepted ? core::db::kSendStatusAccepted : core::db::kSendStatusFailed);
  q.ExecSQL();
  return sqlite3_last_insert_rowid(connection_.Handle());
}

void TDbSendRecordStore::Update(std::int64_t id, const std::u16string& sendList, int listCount) {
  auto& q = *update_;
  q.ParamByName(u"psendlist").SetAsString(sendList);
  q.ParamByName(u"plistcount").SetAsString(Decimal(listCount));
  q.ParamByName(u"pid").SetAsInteger(id);
  q.ExecSQL();
}

}  // namespace core::messaging
