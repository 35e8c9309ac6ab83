#include "serialport/read_thread.h"

#include <new>

#include "serialport/comm_notices.h"
#include "serialport/data_block.h"

namespace serialport {

void TReadThread::Execute() {
  Run();
  Finish();
}

void TReadThread::Run() {
  if (!eventOp_.Init() || !readOp_.Init()) {
    link_->PostHangup();
    return;
  }
  // A port without modem lines (a bare data line, a pseudo-terminal) refuses
  // event waits; its data still matter, so the reader then only reads.
  watchingEvents_ = SetCommMask(link_->Port(), kWatchedPortEvents) != FALSE;
  if (watchingEvents_) {
    const TStep step = ArmEventWait();
    if (step == TStep::Stop) return;
    if (step == TStep::NoEvents) watchingEvents_ = false;
  }
  if (!ArmRead()) return;

  for (;;) {
    // When both are due, the port event is served before the data: a ring
    // or line error reaches the window ahead of the bytes that followed it.
    const DWORD count = watchingEvents_ ? 3 : 2;
    HANDLE waits[3] = {link_->CloseEvent(), eventOp_.Event(), readOp_.Event()};
    if (!watchingEvents_) waits[1] = readOp_.Event();
    const DWORD readIndex = WAIT_OBJECT_0 + count - 1;
    const DWORD woken = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) return;
    if (woken == readIndex) {
      if (!FinishRead() || !ArmRead()) return;
    } else if (watchingEvents_ && woken == WAIT_OBJECT_0 + 1) {
      TStep step = CompletePortEvent(true);
      if (step == TStep::Go) step = ArmEventWait();
      if (step == TStep::Stop) return;
      if (step == TStep::NoEvents) watchingEvents_ = false;
    } else {
      link_->PostHangup();
      return;
    }
  }
}

TReadThread::TStep TReadThread::ArmEventWait() {
  for (;;) {
    if (link_->Closing()) return TStep::Stop;
    if (WaitCommEvent(link_->Port(), &eventMask_, eventOp_.Begin())) {
      const TStep step = CompletePortEvent(false);
      if (step != TStep::Go) return step;
      continue;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      eventOp_.MarkPending();
      return TStep::Go;
    }
    if (error == ERROR_INVALID_HANDLE) return TStep::Stop;
    return EventsFailed();
  }
}

TReadThread::TStep TReadThread::EventsFailed() {
  return link_->Closing() ? TStep::Stop : TStep::NoEvents;
}

TReadThread::TStep TReadThread::CompletePortEvent(bool overlapped) {
  if (overlapped) {
    DWORD unused = 0;
    const BOOL ok = GetOverlappedResult(link_->Port(), eventOp_.Record(), &unused, FALSE);
    eventOp_.MarkDone();
    if (!ok) return GetLastError() == ERROR_INVALID_HANDLE ? TStep::Stop : EventsFailed();
  }
  const TPortEventNotices notices = NoticesForPortEvents(eventMask_);
  if (notices.LineError) {
    DWORD errors = 0;
    if (!ClearCommError(link_->Port(), &errors, nullptr)) {
      if (GetLastError() != ERROR_INVALID_HANDLE) link_->PostHangup();
      return TStep::Stop;
    }
    if (!link_->Post(kNoticeLineError, 0, static_cast<LPARAM>(errors))) {
      link_->PostHangup();
      return TStep::Stop;
    }
  }
  if (notices.ModemEvent != 0 &&
      !link_->Post(kNoticeModemState, 0, static_cast<LPARAM>(notices.ModemEvent))) {
    link_->PostHangup();
    return TStep::Stop;
  }
  if (notices.Unexpected()) {
    // A wait that ends with nothing we asked for cannot be trusted to wait
    // again; report it, and keep the data flowing.
    if (link_->Closing()) return TStep::Stop;
    link_->PostHangup();
    return TStep::NoEvents;
  }
  return TStep::Go;
}

bool TReadThread::ArmRead() {
  for (;;) {
    if (link_->Closing()) return false;
    DWORD count = 0;
    if (ReadFile(link_->Port(), buffer_, kReadSize, &count, readOp_.Begin())) {
      // A read that brought nothing (a time-out) is simply issued again.
      if (count != 0 && !HandOver(count)) return false;
      continue;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      readOp_.MarkPending();
      return true;
    }
    if (error != ERROR_INVALID_HANDLE) link_->PostHangup();
    return false;
  }
}

bool TReadThread::FinishRead() {
  DWORD count = 0;
  const BOOL ok = GetOverlappedResult(link_->Port(), readOp_.Record(), &count, FALSE);
  readOp_.MarkDone();
  if (!ok) {
    if (GetLastError() != ERROR_INVALID_HANDLE) link_->PostHangup();
    return false;
  }
  return count == 0 || HandOver(count);
}

bool TReadThread::HandOver(DWORD count) {
  std::uint8_t* bytes = nullptr;
  try {
    bytes = TDataBlock(buffer_, count).Release();
  } catch (const std::bad_alloc&) {
    link_->PostHangup();
    return false;
  }
  if (link_->Post(kNoticeData, count, reinterpret_cast<LPARAM>(bytes))) return true;
  TDataBlock::Adopt(bytes, count);  // not delivered: released here
  link_->PostHangup();
  return false;
}

void TReadThread::Finish() {
  const HANDLE port = link_->Port();
  // Changing the mask ends a pending event wait on every implementation;
  // cancelling alone does not end all of them.
  if (eventOp_.Pending()) SetCommMask(port, 0);
  eventOp_.Settle(port);
  readOp_.Settle(port);
  PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR);
}

}  // namespace serialport
