// One overlapped operation on the port: its record, its manual-reset event
// and whether the platform still holds it. Settle cancels an operation in
// flight and waits until the platform lets go, so its buffer and event can be
// freed safely.
#pragma once

#include <windows.h>

#include "serialport/owned_handle.h"

namespace serialport {

class TOverlappedOp {
 public:
  TOverlappedOp() = default;
  TOverlappedOp(const TOverlappedOp&) = delete;
  TOverlappedOp& operator=(const TOverlappedOp&) = delete;

  // Creates the event, signalled so that nothing waits on an idle record.
  bool Init();
  HANDLE Event() const { return record_.hEvent; }
  // A fresh record for the next operation.
  OVERLAPPED* Begin();
  OVERLAPPED* Record() { return &record_; }

  void MarkPending() { pending_ = true; }
  void MarkDone() { pending_ = false; }
  bool Pending() const { return pending_; }

  void Settle(HANDLE port);

 private:
  TOwnedHandle event_;  // the record's hEvent, closed with the operation
  OVERLAPPED record_{};
  bool pending_ = false;
};

}  // namespace serialport
