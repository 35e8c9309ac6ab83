// What the component and its two threads share while the port is open: the
// port handle, the close event and the hidden window the notices go to. The
// handle and the event are closed when the last holder lets go, so a thread
// never works on a handle that was closed (and perhaps reused) under it.
#pragma once

#include <windows.h>

#include "serialport/owned_handle.h"

namespace serialport {

class TPortLink {
 public:
  TPortLink(TOwnedHandle port, TOwnedHandle closeEvent, HWND window)
      : port_(std::move(port)), closeEvent_(std::move(closeEvent)), window_(window) {}
  TPortLink(const TPortLink&) = delete;
  TPortLink& operator=(const TPortLink&) = delete;

  HANDLE Port() const { return port_.Get(); }
  HANDLE CloseEvent() const { return closeEvent_.Get(); }
  bool Closing() const { return WaitForSingleObject(closeEvent_.Get(), 0) == WAIT_OBJECT_0; }

  // Posts a notice to the hidden window; false when it cannot be posted.
  bool Post(UINT notice, WPARAM wParam, LPARAM lParam) const;
  // Reports a worker failure. Errors caused by the port being closed are
  // the expected end of the threads, not failures, and are not reported.
  void PostHangup() const;

 private:
  // Members go in reverse order: the event is closed before the port.
  TOwnedHandle port_;
  TOwnedHandle closeEvent_;
  HWND window_;
};

}  // namespace serialport
