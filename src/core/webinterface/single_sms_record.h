// The sent-folder row of one message accepted for one number (the booking
// confirmation and the missed-call text), written to smssendlist.
#pragma once

#include <string>

#include "base/text/datetime.h"

namespace core::db {
class TADOConnection;
}

namespace core {

struct TSingleSMS {
  std::u16string LoginId;
  std::u16string SendList;  // the one number
  std::u16string SendText;
  std::u16string SchTime;   // schedule time as the send road gives it
  std::u16string Sequence;
};

// The insert as a reader of the log wants to see it: the values written out
// in the statement. Only for the log line; the statement that runs binds them.
std::u16string SingleSMSLogText(const TSingleSMS& sms, base::text::TDateTime now);

// Inserts the row (one number, folder 2 "sent", status 1 "accepted", send
// and commit time `now`) with every value bound, so any text is stored as it
// is. Database errors raise core::db::EDatabaseError to the caller.
void InsertSingleSMS(core::db::TADOConnection& connection, const TSingleSMS& sms, base::text::TDateTime now);

}  // namespace core
