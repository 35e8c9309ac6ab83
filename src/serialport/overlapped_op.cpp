#include "serialport/overlapped_op.h"

namespace serialport {

TOverlappedOp::~TOverlappedOp() {
  if (record_.hEvent) CloseHandle(record_.hEvent);
}

bool TOverlappedOp::Init() {
  record_.hEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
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
