// The send road's outcome rows in smssendlist on a database connection, with
// every value bound.
#pragma once

#include <memory>

#include "core/messaging/send_record.h"

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::messaging {

// The insert statement of the compose page's query, in its two lines.
inline constexpr char16_t kSendInsertSql[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,smsfolder,"
    u"sendstatus)\r\n"
    u"values(:Ploginid,:Psendlist,:Psendtext,:Psendtime,:Pschetime,:plistcount,:pcommittime,:psequence,:psmsfolder,"
    u":psendstatus)";

class TDbSendRecordStore : public TSendRecordStore {
 public:
  explicit TDbSendRecordStore(core::db::TADOConnection& connection);
  ~TDbSendRecordStore() override;
  std::int64_t Insert(const TSendRow& row) override;
  void Update(std::int64_t id, const std::u16string& sendList, int listCount) override;
  std::vector<std::int64_t> InsertPending(const std::vector<TSendRow>& rows) override;
  void MarkHandedOver(std::int64_t id, base::text::TDateTime when) override;
  void Settle(std::int64_t pendingId, const std::function<bool()>& store) override;

 private:
  std::int64_t InsertRow(const TSendRow& row, const std::u16string& commitTime, const std::u16string& sequence,
                         int folder, int status);

  core::db::TADOConnection& connection_;
  std::unique_ptr<core::db::TADOQuery> insert_;
  std::unique_ptr<core::db::TADOQuery> update_;
};

// What a send cut short left behind, put in order at the next start.
struct TInterruptedSends {
  // Batches handed to the service whose outcome never came back: they stay
  // in the waiting folder for the user to check, their type (smstype) marked
  // "结果未知"; nothing sends them again (the spreadsheet page leaves them out).
  int UnknownBatches = 0;
  int UnknownNumbers = 0;
  // Batches never handed over: recorded as failed, as Stop records them.
  int UntriedBatches = 0;
  int UntriedNumbers = 0;
  // Sent rows whose count was put back in agreement with their number file.
  int RowsMended = 0;
};

// Finds the pending rows of the send road (waiting folder, not accepted,
// with a sequence: rows waiting on the spreadsheet page have none) and puts
// them in order: an untried batch goes to the failed folder; one handed
// over stays waiting, marked "结果未知", unless the accepted row of its part
// already lists its numbers at the end of its file (then its outcome was
// stored and only the pending row's removal and the count were cut short).
// An accepted row of the same part whose count lags its file gets the
// file's count. Throws core::db::EDatabaseError.
TInterruptedSends RecoverInterruptedSends(core::db::TADOConnection& connection);

}  // namespace core::messaging
