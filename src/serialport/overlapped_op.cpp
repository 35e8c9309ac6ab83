#include "serialport/overlapped_op.h"

namespace serialport {

bool TOverlappedOp::Init() {
  event_.Reset(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  record_.hEvent = event_.Get();
  return record_.hEvent != nullptr;
}

OVERLAPPED* TOverlappedOp::Begin() {
  HANDLE event = record_.hEvent;
  record_ = OVERLAPPED{};
  record_.hEvent = event;
  return &record_;
}

void TOverlappedOp::Settle(HANDLE port) {
  if (!pending_) return;
  CancelIoEx(port, &record_);
  DWORD transferred = 0;
  // Waits for the completion the cancellation forces; the result itself is
  // of no interest any more.
  GetOverlappedResult(port, &record_, &transferred, TRUE);
  pending_ = false;
}

}  // namespace serialport
