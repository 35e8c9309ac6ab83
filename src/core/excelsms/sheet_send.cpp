/*
 * Sends the rows in list order, one Send call each. Per row, the hooks run in this order:
 * BeforeCall, StopRequested, Send, then MarkSent for an accepted row, then Progress.
 */
#include "core/excelsms/sheet_send.h"

#include <exception>

#include "base/text/encoding.h"
#include "core/excelsms/sheet_rules.h"

namespace core::excelsms {

TSheetSendReport SendWaitingRows(const std::vector<TWaitingRow>& rows, const std::u16string& schTime,
                                 const std::u16string& firstSequence, const TSheetSendHooks& hooks,
                                 TSentRowMarks& marks) {
  TSheetSendReport report;
  // Holds the value the current row is sent with; it advances only after an acceptance.
  report.NextSequence = firstSequence;
  const int total = static_cast<int>(rows.size());
  int done = 0;
  for (const TWaitingRow& row : rows) {
    if (hooks.BeforeCall) hooks.BeforeCall();
    // The stop is checked before the call, so no further call is made and Progress is not reported
    // for this row.
    if (hooks.StopRequested && hooks.StopRequested()) {
      report.Stopped = true;
      break;
    }
    if (hooks.Send(row, schTime, report.NextSequence) == 0) {
      ++report.Accepted;
      // A null Clock falls back to the local time.
      const base::text::TDateTime now = hooks.Clock ? hooks.Clock() : base::text::NowLocal();
      try {
        // A failed mark neither stops the send nor undoes the acceptance; it is recorded as the
        // number followed by the error text.
        marks.MarkSent(row.Id, now, schTime, report.NextSequence);
      } catch (const std::exception& e) {
        report.StoreErrors.push_back(row.Number + u"：" + base::text::FromUtf8(e.what()));
      }
      // The value advances even when marking failed, because the service took this one. A sequence
      // that is not a number throws out of the whole send here.
      report.NextSequence = NextSequence(report.NextSequence);
    } else {
      ++report.Refused;
      if (hooks.LastMessage) report.LastServiceMessage = hooks.LastMessage();
    }
    ++done;
    if (hooks.Progress) hooks.Progress(done, total);
  }
  return report;
}

}  // namespace core::excelsms
