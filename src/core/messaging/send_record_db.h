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

 private:
  core::db::TADOConnection& connection_;
  std::unique_ptr<core::db::TADOQuery> insert_;
  std::unique_ptr<core::db::TADOQuery> update_;
};

}  // namespace core::messaging
