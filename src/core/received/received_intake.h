// The road of received messages from the service's reply into the table,
// with nothing lost on the way: the reply is spooled to disk first, stored,
// and the spool removed only when every record is in the table or in the
// log. A spool found later (the program stopped, or the database failed,
// between receiving and storing) is stored before anything else.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/received/received_sms.h"
#include "core/received/received_spool.h"

namespace core::db {
class TADOConnection;
}

namespace core {

// Writes one line to the log; true when the line is in the log file.
using TReceivedLog = std::function<bool(std::u16string_view line)>;

struct TIntakeResult {
  TReceiveStoreResult Store;
  // A refused record's line did not reach the log: the spool stays, to be
  // stored (and its refusals logged) again by the next run.
  bool SpoolKept = false;
  // A damaged spool or raw reply moved aside: where its bytes are now, and
  // how many of its messages could not be read (nullopt when the file does
  // not say how many it should hold).
  std::filesystem::path DamagedFile;
  std::optional<std::size_t> Unreadable;
};

// The spool's file in the log folder.
std::filesystem::path ReceivedSpoolFile(const std::filesystem::path& logFolder);

// Stores the spool an earlier run left at `file` as a replay (a record that
// run stored already is not stored twice) and removes it once every record
// is stored or logged. The readable records of a damaged spool are stored,
// the damage logged and the file moved aside (file + ".damaged", numbered
// when that name is taken). nullopt when there is no spool. A database
// failure raises core::db::EDatabaseError and keeps the spool; a spool that is
// there but cannot be read raises std::runtime_error.
std::optional<TIntakeResult> StoreLeftReceivedSpool(core::db::TADOConnection& connection, const std::filesystem::path& file,
                                                    const TReceivedLog& log);

// Stores the raw reply an earlier run left at `rawFile` (or one whose
// decoding failed in this run) through the spool at `spoolFile`, as a replay,
// and removes it once stored. A reply that is a fault holds no messages and
// is removed; one cut short or unreadable is logged and moved aside
// (rawFile + ".damaged", numbered when taken). nullopt when there is no raw
// reply. Raises as StoreLeftReceivedSpool does.
std::optional<TIntakeResult> StoreLeftReceivedRaw(core::db::TADOConnection& connection,
                                                  const std::filesystem::path& rawFile,
                                                  const std::filesystem::path& spoolFile, const TReceivedLog& log);

// One reply (a spool left behind must be stored first): writes the spool and
// forces it to disk, runs `spooled` (where a test stops the road, as a
// program killed at that moment would), stores the records and removes the
// spool once every record is stored or logged. When the spool cannot be
// written the reply is stored all the same and that is logged; when the
// database then fails too, every record is logged with its raw text before
// the error is raised. `replay` stores as StoreReceivedSpool's replay does.
TIntakeResult StoreReceivedReply(core::db::TADOConnection& connection, const std::filesystem::path& file,
                                 const TReceivedSpool& spool, const TReceivedLog& log,
                                 const std::function<void()>& spooled = {}, bool replay = false);

}  // namespace core
