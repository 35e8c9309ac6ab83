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
  std::u16string Damage;  // what is wrong with it
  // The reply was a SOAP Fault (code and text): the service refused.
  std::u16string Fault;
  // A reply cut short on the wire: its whole messages are stored, the rest
  // are lost (the service hands messages over once). How many it announced,
  // when it said.
  bool CutReply = false;
  std::optional<std::size_t> Announced;
};

// A reply in a form read only whole (see soap::ReadArrayReplyStream) is not
// read when larger than this.
inline constexpr std::size_t kMaxWholeReplyBytes = 16u << 20;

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
// decoding failed in this run) as StoreReceivedRaw does, as a replay. A reply
// moved aside goes to rawFile + ".damaged" (numbered when taken).
std::optional<TIntakeResult> StoreLeftReceivedRaw(core::db::TADOConnection& connection,
                                                  const std::filesystem::path& rawFile,
                                                  const std::filesystem::path& spoolFile, const TReceivedLog& log);

// Stores the raw reply at `rawFile` (whole, or cut short on the wire) in
// bounded memory: it is read from the disk twice, first to see what it holds,
// then into the spool at `spoolFile`, which is stored in batches (each a
// transaction of its own) and removed once every record is stored or logged.
// A whole reply is then removed. A reply cut short keeps its whole messages:
// they are stored, the file moved aside, and the result says how many the
// reply announced. A fault holds no messages and is removed; a reply that is
// not well-formed is moved aside. nullopt when there is no raw reply. Raises
// core::db::EDatabaseError (the spool stays) and std::runtime_error.
std::optional<TIntakeResult> StoreReceivedRaw(core::db::TADOConnection& connection, const std::filesystem::path& rawFile,
                                              const std::filesystem::path& spoolFile, const TReceivedLog& log,
                                              bool replay);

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
