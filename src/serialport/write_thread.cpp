/*
 * The writer loop pops blocks and writes each one with overlapped WriteFile, waiting on the link's
 * close event alongside every pending write. When Pop finds nothing, it posts kNoticeSendEmpty if
 * TakeEmptyNotice allows and then sleeps on the auto-reset input event. A failure that is not a
 * close or an invalid handle posts a hangup. On exit, Finish closes the queue, settles any write
 * still out and purges the transmit side.
 */
#include "serialport/write_thread.h"

#include "serialport/comm_notices.h"

namespace serialport {

TWriteThread::TWriteThread(std::shared_ptr<TPortLink> link)
    : link_(std::move(link)), inputEvent_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

bool TWriteThread::Queue(TDataBlock block) {
  if (!queue_.Push(std::move(block))) return false;
  // The event is set only after the block is queued, and an auto-reset event keeps its signal
  // until a wait takes it, so a writer that found the queue empty just before still wakes for this
  // block.
  SetEvent(inputEvent_.Get());
  return true;
}

void TWriteThread::Execute() {
  Run();
  Finish();
}

void TWriteThread::Run() {
  if (!writeOp_.Init()) {
    link_->PostHangup();
    return;
  }
  for (;;) {
    if (std::optional<TDataBlock> block = queue_.Pop()) {
      // Closing is checked before each block, so a close request stops the writer after at most
      // the block in progress.
      if (link_->Closing() || !WriteBlock(*block)) return;
      continue;
    }
    if (queue_.TakeEmptyNotice() && !link_->Post(kNoticeSendEmpty, 0, 0)) {
      link_->PostHangup();
      return;
    }
    // The close event is listed first, and WaitForMultipleObjects reports the lowest signalled
    // index, so closing wins when both are set.
    HANDLE waits[2] = {link_->CloseEvent(), inputEvent_.Get()};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) return;
    if (woken != WAIT_OBJECT_0 + 1) {
      link_->PostHangup();
      return;
    }
  }
}

bool TWriteThread::WriteBlock(const TDataBlock& block) {
  const HANDLE port = link_->Port();
  const std::uint8_t* next = block.Data();
  DWORD left = static_cast<DWORD>(block.Size());
  while (left > 0) {
    DWORD written = 0;
    if (!WriteFile(port, next, left, &written, writeOp_.Begin())) {
      const DWORD error = GetLastError();
      // An invalid handle ends the writer without a hangup notice.
      if (error == ERROR_INVALID_HANDLE) return false;
      if (error != ERROR_IO_PENDING) {
        link_->PostHangup();
        return false;
      }
      writeOp_.MarkPending();
      HANDLE waits[2] = {link_->CloseEvent(), writeOp_.Event()};
      const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
      if (woken != WAIT_OBJECT_0 + 1) {
        // Closing (or a broken wait): the block must not be released while
        // the port still reads from it.
        writeOp_.Settle(port);
        if (woken != WAIT_OBJECT_0) link_->PostHangup();
        return false;
      }
      // The write event is already signalled here, so waiting TRUE returns at once with the byte
      // count.
      const BOOL ok = GetOverlappedResult(port, writeOp_.Record(), &written, TRUE);
      writeOp_.MarkDone();
      if (!ok) {
        if (GetLastError() != ERROR_INVALID_HANDLE) link_->PostHangup();
        return false;
      }
    }
    // A partial write goes round again from the first unwritten byte: 100 left with 60 written
    // leaves 40 for the next WriteFile.
    next += written;
    left -= written;
  }
  return true;
}

void TWriteThread::Finish() {
  // Blocks still queued are released; later hand-overs are refused.
  queue_.Close();
  writeOp_.Settle(link_->Port());
  PurgeComm(link_->Port(), PURGE_TXABORT | PURGE_TXCLEAR);
}

}  // namespace serialport
