/*
 * Turns a finished port-event wait's mask into notices; carrier and ring OR together, so mask
 * 0x120 gives ModemEvent 12.
 */
#include "serialport/comm_notices.h"

namespace serialport {

TPortEventNotices NoticesForPortEvents(std::uint32_t eventMask) {
  TPortEventNotices notices;
  notices.LineError = (eventMask & kEventLineError) != 0;
  if (eventMask & kEventCarrierDetect) notices.ModemEvent |= kModemCarrierChange;
  if (eventMask & kEventRing) notices.ModemEvent |= kModemRing;
  return notices;
}

}  // namespace serialport
