// A worker thread of the serial-port component. The running thread holds a
// share of its own object, so a thread that outlives its owner's patience is
// never freed under its feet: it goes when both have let go.
#pragma once

#include <windows.h>

#include <memory>

#include "serialport/owned_handle.h"

namespace serialport {

class TCommThread : public std::enable_shared_from_this<TCommThread> {
 public:
  virtual ~TCommThread() = default;
  TCommThread(const TCommThread&) = delete;
  TCommThread& operator=(const TCommThread&) = delete;

  // Creates the thread suspended at the given priority; false on failure.
  bool Create(int priority);
  void Resume();
  // True when the thread has ended within the time.
  bool WaitFor(DWORD milliseconds);
  HANDLE Handle() const { return handle_.Get(); }

 protected:
  TCommThread() = default;
  virtual void Execute() = 0;

 private:
  static DWORD WINAPI Entry(void* self);
  TOwnedHandle handle_;
};

}  // namespace serialport
