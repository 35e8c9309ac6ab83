/*
 * Posts notices to the hidden window; a hang-up is skipped once the close event is signalled.
 */
#include "serialport/port_link.h"

#include "serialport/comm_notices.h"

namespace serialport {

bool TPortLink::Post(UINT notice, WPARAM wParam, LPARAM lParam) const {
  return PostMessageW(window_, notice, wParam, lParam) != FALSE;
}

void TPortLink::PostHangup() const {
  if (!Closing()) Post(kNoticeRequestHangup, 0, 0);
}

}  // namespace serialport
