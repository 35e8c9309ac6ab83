// The private notices the port threads post to the component's hidden window,
// and how a completed port-event wait turns into them.
#pragma once

#include <cstdint>

namespace serialport {

// The platform's first user message number (0x400) plus 1 to 5.
inline constexpr unsigned kNoticeData = 0x400 + 1;          // wParam count, lParam data block
inline constexpr unsigned kNoticeLineError = 0x400 + 2;     // lParam line-error flags
inline constexpr unsigned kNoticeRequestHangup = 0x400 + 3; // a worker thread failed
inline constexpr unsigned kNoticeModemState = 0x400 + 4;    // lParam modem event
inline constexpr unsigned kNoticeSendEmpty = 0x400 + 5;     // the writer's queue ran empty

// Port events the reader waits for.
inline constexpr std::uint32_t kEventCarrierDetect = 0x20;
inline constexpr std::uint32_t kEventLineError = 0x80;
inline constexpr std::uint32_t kEventRing = 0x100;
inline constexpr std::uint32_t kWatchedPortEvents = kEventCarrierDetect | kEventLineError | kEventRing;

// Values of OnModemStateChange's ModemEvent, OR-ed when both happened.
inline constexpr std::uint32_t kModemRing = 4;
inline constexpr std::uint32_t kModemCarrierChange = 8;

struct TPortEventNotices {
  bool LineError = false;        // read the line-error flags and post them
  std::uint32_t ModemEvent = 0;  // post as a modem-state notice when not 0
  // Nothing the reader knows about: the wait woke for no reason it can name.
  bool Unexpected() const { return !LineError && ModemEvent == 0; }
};

TPortEventNotices NoticesForPortEvents(std::uint32_t eventMask);

}  // namespace serialport
