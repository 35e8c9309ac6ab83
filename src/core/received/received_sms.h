// Received messages as the service hands them over (RecvSMS): element 0 of
// the reply is a header, every further element one message
// "sender,send time,text". Only the first two commas separate fields, so the
// text keeps its own commas. Storing puts every message of one reply into
// the received folder of smssendlist in one transaction; a message the
// database refuses is left out and handed back, raw, for the log, so that
// no message is lost to another one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/datetime.h"
#include "core/received/received_spool.h"

namespace core::db {
class TADOConnection;
}

namespace core {

struct TReceivedSMS {
  std::u16string Sender;
  std::u16string SendTimeText;                      // as sent
  std::u16string Text;
  // The send time in the database's stored form ("YYYY-MM-DD hh:mm:ss");
  // empty when the text is no date.
  std::optional<std::u16string> SendTime;
  // What could not be read, for the log; empty for a well-formed record.
  std::u16string Problem;
};

// Splits one record. A record without a comma is kept whole as the text
// (sender and time empty); a send time that is no date leaves SendTime
// empty. Nothing of the record is dropped.
TReceivedSMS SplitReceivedRecord(std::u16string_view record);

struct TReceiveStoreResult {
  int Stored = 0;
  // Records of a replayed spool whose rows an earlier run had stored.
  int AlreadyStored = 0;
  // One line per record that was stored with what could be read.
  std::vector<std::u16string> Problems;
  // One line per record the database refused, with the record's raw text:
  // these are not in the table, so the log must keep them.
  std::vector<std::u16string> Refused;
};

// Stores the spool's records as received rows of its account: folder 1,
// type "接收", send time the spool's moment, commit time the message's own
// send time (null when unreadable), list count 1, empty schedule and
// sequence. Empty records carry no message and are skipped (and reported).
// Every value is bound, and all rows go in one transaction.
//
// A record the database refuses (a constraint, a value too big) is left out
// and reported in Refused; the others are stored. Any other database
// failure (the file locked, full or damaged) rolls the whole spool back and
// raises core::db::EDatabaseError, so that the spool can be stored again later.
//
// `replay` is for a spool an earlier run left behind: that run may have
// committed its rows and stopped before removing the spool. A record whose
// row is already there (same account, sender, text, commit time, received
// folder, and the spool's moment as send time) is counted in AlreadyStored
// and not stored twice. Copies of one record within a spool are counted: the
// n-th copy is stored only when fewer than n such rows are there.
TReceiveStoreResult StoreReceivedSpool(core::db::TADOConnection& connection, const TReceivedSpool& spool, bool replay);

// The same for a reply too large to hold at once: its records are stored in
// batches, each batch in one transaction of its own (a database failure rolls
// back that batch only and raises). A replay counts the rows an earlier run
// stored once, at the first batch, so copies are counted across batches.
class TReceivedStore {
 public:
  TReceivedStore(core::db::TADOConnection& connection, std::u16string loginId, std::u16string receivedAt, bool replay);
  ~TReceivedStore();
  TReceivedStore(const TReceivedStore&) = delete;
  TReceivedStore& operator=(const TReceivedStore&) = delete;

  // Stores one batch; its records are numbered from `firstNumber` in the lines.
  TReceiveStoreResult Store(const std::vector<std::u16string>& records, std::size_t firstNumber);

 private:
  struct TState;
  core::db::TADOConnection& connection_;
  std::u16string loginId_;
  std::u16string receivedAt_;
  bool replay_;
  std::unique_ptr<TState> state_;
};

// The spool of one reply: elements 1.. of `reply` (element 0 is the header)
// of `loginId`, received at `now`.
TReceivedSpool ReceivedSpoolOf(const std::u16string& loginId, const std::vector<std::u16string>& reply,
                              base::text::TDateTime now);

// Stores elements 1.. of `reply` (element 0 is the header) as above, with
// send time `now`, not as a replay.
TReceiveStoreResult StoreReceivedSMS(core::db::TADOConnection& connection, const std::u16string& loginId,
                                     const std::vector<std::u16string>& reply, base::text::TDateTime now);

// A record as one log line holds it whole: the log is GBK text, one line a
// message. A backslash is doubled; CR, LF and tab become backslash r, n, t;
// other control characters, and blanks at the end (which the log would trim),
// backslash x and two hex digits; a character GBK
// has no code for becomes backslash, "u{", its code point in hex and "}".
// Everything else stays as it is.
std::u16string RecordLogText(std::u16string_view record);

}  // namespace core
