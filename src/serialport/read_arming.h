// How the reader starts its reads, apart from the port: reads that complete
// at once are served and followed by the next one, until one is left pending
// on the port. Kept free of platform headers so the rule is checked natively
// against a fake port.
#pragma once

#include <cstdint>

namespace serialport {

// How a read just started went.
struct TReadOutcome {
  enum class TKind { Done, Pending, Failed };
  TKind Kind = TKind::Failed;
  std::uint32_t Count = 0;  // bytes brought by a read that is Done
};

enum class TReadStart {
  Pending,  // a read waits on the port
  Idle,     // the line is quiet: wait for a port event or a pause, then read again
  Stop,     // closing, or a failure (already reported by the port)
};

// Between a read that brought nothing and the next one, when no port event
// comes first.
inline constexpr std::uint32_t kQuietLinePauseMs = 10;

// Port: bool Closing(); TReadOutcome StartRead(); bool HandOver(count).
//
// Bytes a read brought at once are handed over and the next read follows at
// once. A read that completes at once with nothing (a time-out setting that
// returns at once, such as an interval of MAXDWORD with no totals) means the
// line is quiet: reading again at once would keep a core busy for nothing, so
// the reader idles instead.
template <typename Port>
TReadStart StartReads(Port& port) {
  for (;;) {
    if (port.Closing()) return TReadStart::Stop;
    const TReadOutcome read = port.StartRead();
    switch (read.Kind) {
      case TReadOutcome::TKind::Pending:
        return TReadStart::Pending;
      case TReadOutcome::TKind::Failed:
        return TReadStart::Stop;
      case TReadOutcome::TKind::Done:
        if (read.Count == 0) return TReadStart::Idle;
        if (!port.HandOver(read.Count)) return TReadStart::Stop;
        break;
    }
  }
}

}  // namespace serialport
