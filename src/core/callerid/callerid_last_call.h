// The last recorded call, for dropping repeats: a modem may print one call's
// report more than once, and the port may deliver it again. A report is a
// repeat only when both its number and its time equal the last recorded
// call's; two different callers within one minute are both new. The first
// report after start-up is always new, and so is a report without a time,
// which cannot tell a repeat from the caller's next call.
//
// Checking and remembering are separate steps so that a call is remembered
// only once it has been recorded: when recording fails, the same report
// arriving again is still new.
#pragma once

#include <optional>

#include "core/callerid/callerid_reader.h"

namespace core {

class TCallerIdLastCall {
 public:
  bool IsRepeat(const TCallerIdReport& report) const {
    return FLast.has_value() && !report.Time.empty() && *FLast == report;
  }
  void Remember(const TCallerIdReport& report) { FLast = report; }

 private:
  std::optional<TCallerIdReport> FLast;
};

}  // namespace core
