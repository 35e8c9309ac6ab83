// Caller-ID reports out of the bytes the modem prints on its serial port.
//
// The modem prints one report per incoming call as lines such as
//   DATE=1206 / TIME=1432 / NMBR=13800000001 (each ended by CR LF),
// some models with blanks around "=" and with further lines (NAME, MESG)
// after NMBR. The port hands the bytes over in chunks as they arrive, so
// a report may be split anywhere; the reader keeps the unfinished part
// until the report is complete.
//
// Rules, line by line (a line ends at CR, LF, CR LF or LF CR):
// - Every blank (space) byte is dropped, then the line is trimmed of
//   control characters at both ends.
// - Tags are matched at the start of the line whatever the case of their
//   letters ("NMBR", "nmbr").
// - A line starting with "NMBR" gives the number: what follows the tag and
//   one separator character, trimmed. A line starting with "TIME" gives the
//   time the same way: usually four digits (hhmm), but a time in another
//   form ("09:34") or none at all still gives a report, since the time only
//   serves to spot a repeat.
// - A report is complete, and handed back, once both its NMBR and its TIME
//   line have ended, in either order. Lines after that (NAME, MESG, ...)
//   never reach the number; the next NMBR or TIME line begins a new report.
// - A report never takes a value from another one: an empty line, a "DATE"
//   or "RING" line, or a second NMBR line ends the report being read. A
//   report that ends with a number but no time (some lines deliver the
//   number alone) is handed back with an empty time; one that ends with a
//   time but no number is dropped. A second TIME line replaces the first.
//   A number whose report has not ended yet is kept: its TIME may follow.
// - A line longer than MaxLineLength bytes (blanks not counted) is line
//   noise: it is dropped up to its end, so what is kept stays bounded
//   whatever the port delivers.
// - The bytes of lines that are no part of a report (no DATE, TIME, NMBR,
//   NAME, MESG or RING tag, or over-long) are counted as noise, line ends
//   not counted, so that a noisy line can be noted without being kept.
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
  std::string Time;    // the same; hhmm from most modems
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
  // Bytes of noise read so far.
  std::size_t NoiseBytes() const { return FNoise; }

 private:
  void EndLine(std::vector<TCallerIdReport>& reports);
  void EndReport(std::vector<TCallerIdReport>& reports);

  std::string FLine;          // the unfinished line, blanks dropped
  std::size_t FLineBytes = 0; // its bytes as read, blanks included
  bool FDiscarding = false;   // inside an over-long line, until its end
  char FLastLineEnd = 0;      // CR or LF when it was the last byte read
  std::size_t FNoise = 0;
  bool FHasNumber = false;
  bool FHasTime = false;
  std::string FNumber;
  std::string FTime;
};

// The noise is noted in the log only when its count passes 1 KiB, 2 KiB,
// 4 KiB and so on: true when such a mark lies in (before, after]. A noisy
// line thus adds a few notes to the log, never its bytes.
inline constexpr std::size_t kFirstNoiseNote = 1024;
bool NoiseNoteDue(std::size_t before, std::size_t after);

}  // namespace core
