#include "serialport/read_thread.h"

#include <new>

#include "serialport/comm_notices.h"
#include "serialport/data_block.h"
#include "serialport/read_arming.h"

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
    // While the line is quiet no read is out: a port event or a short pause
    // brings the next one.
    HANDLE waits[3] = {link_->CloseEvent()};
    DWORD count = 1;
    constexpr DWORD kNotWaited = MAXIMUM_WAIT_OBJECTS;  // never an index of a wait on three
    DWORD eventIndex = kNotWaited;
    DWORD readIndex = kNotWaited;
    if (watchingEvents_) {
      eventIndex = WAIT_OBJECT_0 + count;
      waits[count++] = eventOp_.Event();
    }
    if (!readIdle_) {
      readIndex = WAIT_OBJECT_0 + count;
      waits[count++] = readOp_.Event();
    }
    const DWORD woken =
        WaitForMultipleObjects(count, waits, FALSE, readIdle_ ? kQuietLinePauseMs : INFINITE);
    if (woken == WAIT_OBJECT_0) return;
    if (woken == WAIT_TIMEOUT && readIdle_) {
      if (!ArmRead()) return;
    } else if (woken == readIndex) {
      DWORD got = 0;
      if (!FinishRead(got)) return;
      if (got == 0) {
        readIdle_ = true;  // a time-out with nothing: the line is quiet
      } else if (!ArmRead()) {
        return;
      }
    } else if (woken == eventIndex) {
      TStep step = CompletePortEvent(true);
      if (step == TStep::Go) step = ArmEventWait();
      if (step == TStep::Stop) return;
      if (step == TStep::NoEvents) watchingEvents_ = false;
      if (readIdle_ && !ArmRead()) return;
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
  // The port as the read rule sees it.
  struct TPortReads {
    TReadThread& reader;
    bool Closing() const { return reader.link_->Closing(); }
    TReadOutcome StartRead() {
      DWORD count = 0;
      if (ReadFile(reader.link_->Port(), reader.buffer_, kReadSize, &count, reader.readOp_.Begin())) {
        return {TReadOutcome::TKind::Done, count};
      }
      const DWORD error = GetLastError();
      if (error == ERROR_IO_PENDING) {
        reader.readOp_.MarkPending();
        return {TReadOutcome::TKind::Pending, 0};
      }
      if (error != ERROR_INVALID_HANDLE) reader.link_->PostHangup();
      return {TReadOutcome::TKind::Failed, 0};
    }
    bool HandOver(std::uint32_t count) { return reader.HandOver(count); }
  } port{*this};
  const TReadStart start = StartReads(port);
  readIdle_ = start == TReadStart::Idle;
  return start != TReadStart::Stop;
}

bool TReadThread::FinishRead(DWORD& count) {
  count = 0;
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
