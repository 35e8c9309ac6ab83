// The waiting spreadsheet messages in smssendlist: the account's unsent
// single-number rows as the page lists them (its imported rows in folder 4,
// and the compose page's single-number failures in folder 3; never a batch
// the compose page handed to the service whose outcome is unknown), their import
// in one transaction, marking an accepted row sent, and clearing what the
// page lists. Every value is bound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/query.h"
#include "core/excelsms/sheet_import.h"
#include "core/excelsms/sheet_send.h"

namespace core::db {
class TADOConnection;
}

namespace core::excelsms {

// The listing's statement, with the parameter pid (the account), oldest
// row first.
extern const char16_t kWaitingMessagesSql[];

// Sets the query's statement (when it differs), binds the account and opens it.
void OpenWaitingMessages(core::db::TADOQuery& query, const std::u16string& loginId);

// The rows of the open listing, in list order.
std::vector<TWaitingRow> ListedRows(core::db::TADOQuery& query);

// Deletes the rows the listing of this account shows; the number deleted.
int ClearWaitingMessages(core::db::TADOConnection& connection, const std::u16string& loginId);

// The rows an import appends: waiting (status 0), one number each, folder 4,
// all in one transaction that Begin opens and Commit ends. A writer that
// goes without Commit rolls its transaction back.
class TWaitingMessageWriter final : public TWaitingRowSink {
 public:
  TWaitingMessageWriter(core::db::TADOConnection& connection, std::u16string loginId);
  ~TWaitingMessageWriter() override;
  void Begin();
  void Append(const std::u16string& number, const std::u16string& text) override;
  void Commit();

 private:
  core::db::TADOConnection& connection_;
  std::u16string loginId_;
  std::unique_ptr<core::db::TADOQuery> insert_;
  core::db::TParameter* text_;    // the insert's two values a row,
  core::db::TParameter* number_;  // looked up once
  bool open_ = false;
};

// Marks accepted rows: status 1, folder 2 (sent), commit and send time, the
// schedule time and the sequence value; each row at once, outside any
// transaction.
class TDbSentRowMarks final : public TSentRowMarks {
 public:
  explicit TDbSentRowMarks(core::db::TADOConnection& connection);
  ~TDbSentRowMarks() override;
  void MarkSent(std::int64_t id, base::text::TDateTime when, const std::u16string& schTime,
                const std::u16string& sequence) override;

 private:
  std::unique_ptr<core::db::TADOQuery> update_;
};

}  // namespace core::excelsms
