// Received messages as the service hands them over (RecvSMS): element 0 of
// the reply is a header, every further element one message
// "sender,send time,text". Only the first two commas separate fields, so the
// text keeps its own commas. Storing puts every message of one reply into
// the received folder of smssendlist in one transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/datetime.h"

namespace db {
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
  // One line per record that was stored with what could be read.
  std::vector<std::u16string> Problems;
};

// Stores elements 1.. of `reply` (element 0 is the header) as received rows
// of `loginId`: folder 1, type "接收", send time `now` (the moment of
// storing), commit time the message's own send time (null when unreadable),
// list count 1, empty schedule and sequence. Empty elements carry no
// message and are skipped (and reported). Every value is bound. All rows
// go in one transaction: a database failure rolls the whole reply back and
// raises db::EDatabaseError.
TReceiveStoreResult StoreReceivedSMS(db::TADOConnection& connection, const std::u16string& loginId,
                                     const std::vector<std::u16string>& reply, base::text::TDateTime now);

}  // namespace core
