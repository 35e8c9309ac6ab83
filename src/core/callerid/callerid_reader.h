// Caller-ID reports out of the bytes the modem prints on its serial port.
//
// The modem prints one report per incoming call as lines such as
//   DATE=1206 / TIME=1432 / NMBR=13800000001 (each ended by CR LF),
// some models with blanks around "=" and with further lines (NAME, MESG)
// after NMBR. The port hands the bytes over in chunks as they arrive, so
// a report may be split anywhere; the reader keeps the unfinished part
// until the report is complete.
//
// Rules, line by line (a line ends at CR or LF; empty lines are skipped):
// - Every blank (space) byte is dropped, then the line is trimmed of
//   control characters at both ends.
// - A line starting with "NMBR" gives the number: what follows the tag and
//   one separator character, trimmed. A line starting with "TIME" gives the
//   time: the four characters after the tag and one separator, which must
//   all be digits (hhmm); otherwise the line gives no time.
// - A report is complete, and handed back, once both its NMBR and its TIME
//   line have ended, in either order. Lines after that (NAME, MESG, ...)
//   never reach the number.
// - A report without TIME is never handed back: a "DATE" or "RING" line
//   starts a new report and forgets what the unfinished one held, and a
//   second NMBR (or TIME) line replaces the first one's value.
// - A line longer than MaxLineLength bytes (blanks not counted) is line
//   noise: it is dropped up to its end, so what is kept stays bounded
//   whatever the port delivers.
// The result does not depend on how the bytes are split into chunks.
//
// Duplicates are not the reader's business (see callerid_last_call.h):
// the same report printed twice comes back twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TCallerIdReport {
  std::string Number;  // as the modem printed it, blanks dropped, trimmed
  std::string Time;    // four digits, hhmm
  bool operator==(const TCallerIdReport&) const = default;
};

class TCallerIdReader {
 public:
  static constexpr std::size_t MaxLineLength = 256;

  // Reads one chunk as it came from the port and returns the reports it
  // completed, in order.
  std::vector<TCallerIdReport> Feed(std::string_view bytes);

  // Bytes of the unfinished line now kept (at most MaxLineLength).
  std::size_t Kept() const { return FLine.size(); }

 private:
  void EndLine(std::vector<TCallerIdReport>& reports);

  std::string FLine;          // the unfinished line, blanks dropped
  bool FDiscarding = false;   // inside an over-long line, until its end
  bool FHasNumber = false;
  bool FHasTime = false;
  std::string FNumber;
  std::string FTime;
};

}  // namespace core
