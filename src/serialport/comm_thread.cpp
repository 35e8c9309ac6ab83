/*
 * Runs a worker's Execute on a thread made suspended; Create must come before Resume and WaitFor,
 * which use the stored thread handle.
 */
#include "serialport/comm_thread.h"

namespace serialport {

bool TCommThread::Create(int priority) {
  // The thread's own share, freed by Entry after Execute returns, or here when creation fails.
  auto* share = new std::shared_ptr<TCommThread>(shared_from_this());
  handle_.Reset(CreateThread(nullptr, 0, &TCommThread::Entry, share, CREATE_SUSPENDED, nullptr));
  if (!handle_) {
    delete share;
    return false;
  }
  SetThreadPriority(handle_.Get(), priority);
  return true;
}

void TCommThread::Resume() { ResumeThread(handle_.Get()); }

bool TCommThread::WaitFor(DWORD milliseconds) {
  return WaitForSingleObject(handle_.Get(), milliseconds) == WAIT_OBJECT_0;
}

DWORD WINAPI TCommThread::Entry(void* self) {
  std::unique_ptr<std::shared_ptr<TCommThread>> share(static_cast<std::shared_ptr<TCommThread>*>(self));
  (*share)->Execute();
  return 0;
}

}  // namespace serialport
