/*
 * Keeps the send road's rows in the smssendlist table through one database connection, and at
 * start-up puts in order the rows that a cut-short send left behind. Outcome rows go in through
 * Insert and grow through Update. A batch first gets a pending row from InsertPending, gets its
 * commit time from MarkHandedOver when it goes to the service, and loses the pending row in Settle
 * once its outcome is stored. Rows are addressed by their SQLite rowid, taken on the same
 * connection right after each insert. RecoverInterruptedSends reads the pending rows that remain
 * and, in one transaction, fails, marks or removes each one.
 */
#include "core/messaging/send_record_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/db/stored_date.h"
#include "base/text/decimal.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/value_codes.h"
#include "base/text/encoding.h"
#include "base/text/file_bytes.h"

namespace core::messaging {
namespace {

using base::text::Decimal;

using core::db::StoredDateTimeText;

// Runs `work` in a transaction of its own, unless one is open already.
template <class Work>
void InOneChange(core::db::TADOConnection& connection, Work&& work) {
  // A call made inside an already open transaction joins it, so the caller's commit or rollback
  // decides for both; only a transaction begun here is committed or rolled back here.
  const bool own = !connection.InTransaction();
  if (own) connection.BeginTrans();
  try {
    work();
    if (own) connection.CommitTrans();
  } catch (...) {
    // Any exception rolls back a transaction begun here and is rethrown unchanged, so a loop that
    // stops halfway leaves none of its rows behind.
    if (own) connection.RollbackTrans();
    throw;
  }
}

// The numbers a row lists: the one number, or its file's lines; nullopt
// when the file cannot be read.
std::optional<std::vector<std::u16string>> ListedNumbers(const std::u16string& sendList, int listCount) {
  // A count of 1 means sendList holds the number itself; any other count is read as a file path,
  // which is why the recovery passes 2 to force a file read.
  if (listCount == 1) return std::vector<std::u16string>{sendList};
  const std::optional<std::string> bytes = base::text::ReadFileBytes(std::filesystem::path(sendList));
  if (!bytes) return std::nullopt;
  std::vector<std::u16string> lines;
  std::size_t pos = 0;
  // Lines are split on CRLF and passed through FromGbk; text after the last CRLF is not taken as a
  // line, so a file of three CRLF-ended numbers gives three entries.
  for (std::size_t end; (end = bytes->find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(base::text::FromGbk(bytes->substr(pos, end - pos)));
  return lines;
}

// One pending row as read back at recovery; HandedOver is true when its commit time is not empty,
// that is, when MarkHandedOver ran for it.
struct TPendingRow {
  std::int64_t Id = 0;
  std::u16string LoginId, SendList, SendText, Sequence;
  int ListCount = 0;
  bool HandedOver = false;
};

}  // namespace

TDbSendRecordStore::TDbSendRecordStore(core::db::TADOConnection& connection)
    : connection_(connection),
      insert_(std::make_unique<core::db::TADOQuery>(nullptr)),
      update_(std::make_unique<core::db::TADOQuery>(nullptr)) {
  // Both prepared queries are bound to the connection once and reused with fresh parameters on
  // each call, so the connection must outlive the store.
  insert_->SetConnection(&connection_);
  insert_->SetSQL(kSendInsertSql);
  update_->SetConnection(&connection_);
  update_->SetSQL(u"update smssendlist set sendlist = :psendlist, listcount = :plistcount where _rowid_ = :pid");
}

TDbSendRecordStore::~TDbSendRecordStore() = default;

std::int64_t TDbSendRecordStore::Insert(const TSendRow& row) {
  // An accepted row gets its send time as the commit time and keeps its sequence; a refused row
  // gets both empty, along with the failed folder and the failed status.
  return InsertRow(row, row.Accepted ? StoredDateTimeText(row.SendTime) : u"", row.Accepted ? row.Sequence : u"",
                   row.Accepted ? core::db::kFolderSent : core::db::kFolderFailed,
                   row.Accepted ? core::db::kSendStatusAccepted : core::db::kSendStatusFailed);
}

std::int64_t TDbSendRecordStore::InsertRow(const TSendRow& row, const std::u16string& commitTime,
                                           const std::u16string& sequence, int folder, int status) {
  auto& q = *insert_;
  q.ParamByName(u"Ploginid").SetAsString(row.LoginId);
  q.ParamByName(u"Psendlist").SetAsString(row.SendList);
  q.ParamByName(u"Psendtext").SetAsString(row.SendText);
  q.ParamByName(u"Psendtime").SetAsString(StoredDateTimeText(row.SendTime));
  q.ParamByName(u"Pschetime").SetAsString(row.SchTime);
  q.ParamByName(u"plistcount").SetAsString(Decimal(row.ListCount));
  q.ParamByName(u"pcommittime").SetAsString(commitTime);
  q.ParamByName(u"psequence").SetAsString(sequence);
  q.ParamByName(u"psmsfolder").SetAsString(Decimal(folder));
  q.ParamByName(u"psendstatus").SetAsInteger(status);
  q.ExecSQL();
  // The id is the rowid SQLite last assigned on this connection, which is this insert's row as
  // long as nothing else inserts on the same handle in between.
  return sqlite3_last_insert_rowid(connection_.Handle());
}

void TDbSendRecordStore::Update(std::int64_t id, const std::u16string& sendList, int listCount) {
  auto& q = *update_;
  q.ParamByName(u"psendlist").SetAsString(sendList);
  q.ParamByName(u"plistcount").SetAsString(Decimal(listCount));
  q.ParamByName(u"pid").SetAsInteger(id);
  q.ExecSQL();
}

std::vector<std::int64_t> TDbSendRecordStore::InsertPending(const std::vector<TSendRow>& rows) {
  std::vector<std::int64_t> ids;
  ids.reserve(rows.size());
  // All rows go in one transaction, so either every batch gets its pending row or, on failure,
  // none does and the exception reaches the caller. The waiting folder, the failed status and a
  // non-empty sequence together are what the recovery query selects on.
  InOneChange(connection_, [&] {
    // Waiting, not accepted, no commit time until handed over.
    for (const TSendRow& row : rows)
      ids.push_back(InsertRow(row, u"", row.Sequence, core::db::kFolderSpreadsheetWaiting, core::db::kSendStatusFailed));
  });
  return ids;
}

void TDbSendRecordStore::MarkHandedOver(std::int64_t id, base::text::TDateTime when) {
  // Runs without a transaction of its own, so the commit time is written as soon as the batch
  // goes; a kill after this shows the batch as handed over.
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&connection_);
  q.SetSQL(u"update smssendlist set committime = :pcommittime where _rowid_ = :pid");
  q.ParamByName(u"pcommittime").SetAsString(StoredDateTimeText(when));
  q.ParamByName(u"pid").SetAsInteger(id);
  q.ExecSQL();
}

void TDbSendRecordStore::Settle(std::int64_t pendingId, const std::function<bool()>& store) {
  InOneChange(connection_, [&] {
    // When store returns false, the pending row stays and whatever store wrote is committed with
    // the change; when store throws, both are rolled back together.
    if (!store()) return;
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&connection_);
    q.SetSQL(u"delete from smssendlist where _rowid_ = :pid");
    q.ParamByName(u"pid").SetAsInteger(pendingId);
    q.ExecSQL();
  });
}

TInterruptedSends RecoverInterruptedSends(core::db::TADOConnection& connection) {
  TInterruptedSends result;
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&connection);
  // Only rows with a sequence are taken, which leaves out rows waiting on the spreadsheet page;
  // ordering by id makes the changes follow insert order.
  q.SetSQL(u"select _rowid_ as id, loginid, sendlist, sendtext, sequence, listcount, committime from smssendlist "
           u"where smsfolder = :pfolder and sendstatus = :pstatus and sequence <> '' order by _rowid_");
  q.ParamByName(u"pfolder").SetAsInteger(core::db::kFolderSpreadsheetWaiting);
  q.ParamByName(u"pstatus").SetAsInteger(core::db::kSendStatusFailed);
  q.Open();
  std::vector<TPendingRow> pending;
  for (; !q.Eof(); q.Next())
    pending.push_back({q.FieldByName(u"id").AsInteger(), q.FieldByName(u"loginid").AsString(),
                       q.FieldByName(u"sendlist").AsString(), q.FieldByName(u"sendtext").AsString(),
                       q.FieldByName(u"sequence").AsString(), static_cast<int>(q.FieldByName(u"listcount").AsInteger()),
                       !q.FieldByName(u"committime").AsString().empty()});
  // All pending rows are read and the cursor is closed before any change, so the updates and
  // deletes below never run while this result set is open.
  q.Close();
  if (pending.empty()) return result;

  core::db::TADOQuery run(nullptr);
  run.SetConnection(&connection);
  InOneChange(connection, [&] {
    for (const TPendingRow& p : pending) {
      // A batch never handed over was never sent, so it moves to the failed folder and counts as
      // untried.
      if (!p.HandedOver) {
        run.SetSQL(u"update smssendlist set smsfolder = :pfolder where _rowid_ = :pid");
        run.ParamByName(u"pfolder").SetAsInteger(core::db::kFolderFailed);
        run.ParamByName(u"pid").SetAsInteger(p.Id);
        run.ExecSQL();
        ++result.UntriedBatches;
        result.UntriedNumbers += p.ListCount;
        continue;
      }
      // The accepted row of the same part lists its numbers in a file.
      core::db::TADOQuery sent(nullptr);
      sent.SetConnection(&connection);
      // Finds the accepted row of the same login, sequence and text whose numbers live in a file;
      // only the first match is looked at.
      sent.SetSQL(u"select _rowid_ as id, sendlist, listcount from smssendlist where loginid = :plogin and "
                  u"sequence = :pseq and sendtext = :ptext and smsfolder = :pfolder and listcount > 1");
      sent.ParamByName(u"plogin").SetAsString(p.LoginId);
      sent.ParamByName(u"pseq").SetAsString(p.Sequence);
      sent.ParamByName(u"ptext").SetAsString(p.SendText);
      sent.ParamByName(u"pfolder").SetAsInteger(core::db::kFolderSent);
      sent.Open();
      bool known = false;
      if (!sent.Eof()) {
        const std::int64_t id = sent.FieldByName(u"id").AsInteger();
        const int counted = static_cast<int>(sent.FieldByName(u"listcount").AsInteger());
        const auto listed = ListedNumbers(sent.FieldByName(u"sendlist").AsString(), 2);
        const auto mine = ListedNumbers(p.SendList, p.ListCount);
        // When the file has exactly as many lines as the stored count, the batch stays unknown.
        // Example: count 300, a file of 400 lines, and a pending batch of 100 numbers equal to the
        // file's last 100 lines: the batch is known, the count is set to 400 and the pending row
        // is deleted. With 350 lines the count still becomes 350, but the batch is marked unknown.
        if (listed && static_cast<int>(listed->size()) != counted) {
          const auto lines = static_cast<int>(listed->size());
          // The outcome's numbers reached the file; the count and the
          // pending row's removal did not.
          known = mine && lines - counted == p.ListCount &&
                  std::equal(mine->begin(), mine->end(), listed->end() - p.ListCount);
          // The count follows the file's line count whether or not this batch is recognised in it.
          run.SetSQL(u"update smssendlist set listcount = :plistcount where _rowid_ = :pid");
          run.ParamByName(u"plistcount").SetAsString(Decimal(lines));
          run.ParamByName(u"pid").SetAsInteger(id);
          run.ExecSQL();
          ++result.RowsMended;
        }
      }
      sent.Close();
      if (!known) {
        // Marked so that every listing tells it from a message still to send.
        run.SetSQL(u"update smssendlist set smstype = :ptype where _rowid_ = :pid");
        run.ParamByName(u"ptype").SetAsString(core::db::kSmsTypeOutcomeUnknown);
        run.ParamByName(u"pid").SetAsInteger(p.Id);
        run.ExecSQL();
        ++result.UnknownBatches;
        result.UnknownNumbers += p.ListCount;
        continue;
      }
      // A recognised batch is already counted in the sent row, so its pending row goes. So does
      // the pending row's own number file when it listed more than one number; a failed removal is
      // ignored.
      run.SetSQL(u"delete from smssendlist where _rowid_ = :pid");
      run.ParamByName(u"pid").SetAsInteger(p.Id);
      run.ExecSQL();
      if (p.ListCount > 1) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(p.SendList), ec);
      }
    }
  });
  return result;
}

}  // namespace core::messaging
