// Sending the listed waiting messages: one service call per row with its own
// number and text, no retry and no split. An accepted row is marked sent at
// once (before the next call), so a send cut short leaves every accepted row
// in the sent folder and every other row waiting. The first row goes with
// the starting sequence value; each accepted row moves it on by one, a
// refused row does not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/datetime.h"

namespace core::excelsms {

struct TWaitingRow {
  std::int64_t Id = 0;  // 编号
  std::u16string Number;
  std::u16string Text;
};

class TSentRowMarks {
 public:
  virtual ~TSentRowMarks() = default;
  // The row was accepted at `when` with this schedule time and sequence
  // value. Throws when it cannot be written.
  virtual void MarkSent(std::int64_t id, base::text::TDateTime when, const std::u16string& schTime,
                        const std::u16string& sequence) = 0;
};

struct TSheetSendHooks {
  // Required. The wrapper's SendSMS for one row: 0 accepted, anything else not.
  std::function<int(const TWaitingRow& row, std::u16string_view schTime, std::u16string_view sequence)> Send;
  // The service's reason for the last refusal (the wrapper's GetLastMsg).
  std::function<std::u16string()> LastMessage;
  // Looked at before each row; true ends the send there.
  std::function<bool()> StopRequested;
  // Before each row's call, and before StopRequested is looked at: the page
  // paints its progress window whole and lets the message loop run, since
  // the call holds the window thread and a Stop clicked meanwhile waits in
  // the queue.
  std::function<void()> BeforeCall;
  // After each row: rows done and the total.
  std::function<void(int done, int total)> Progress;
  std::function<base::text::TDateTime()> Clock = base::text::NowLocal;
};

struct TSheetSendReport {
  int Accepted = 0;
  int Refused = 0;
  bool Stopped = false;
  std::u16string NextSequence;  // the value the next accepted row would have had
  std::u16string LastServiceMessage;  // why the last refused row was refused
  // Rows the service accepted that could not be marked sent (they stay
  // listed and would be sent again).
  std::vector<std::u16string> StoreErrors;
};

TSheetSendReport SendWaitingRows(const std::vector<TWaitingRow>& rows, const std::u16string& schTime,
                                 const std::u16string& firstSequence, const TSheetSendHooks& hooks,
                                 TSentRowMarks& marks);

}  // namespace core::excelsms
