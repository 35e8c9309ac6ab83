// The reader: waits for received bytes and for line and modem events on the
// port and posts them to the component's hidden window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "serialport/comm_thread.h"
#include "serialport/overlapped_op.h"
#include "serialport/port_link.h"

namespace serialport {

class TReadThread : public TCommThread {
 public:
  static constexpr DWORD kReadSize = 2048;

  explicit TReadThread(std::shared_ptr<TPortLink> link) : link_(std::move(link)) {}

 protected:
  void Execute() override;

 private:
  // Go on, go on without port events (the port cannot report them, or they
  // stopped making sense), or stop the reader.
  enum class TStep { Go, NoEvents, Stop };

  void Run();
  TStep ArmEventWait();
  TStep CompletePortEvent(bool overlapped);
  TStep EventsFailed();
  // Starts reads until one waits on the port or the line is quiet; false
  // when the reader must stop.
  bool ArmRead();
  // Takes the completed read and hands its bytes over; count is what it
  // brought.
  bool FinishRead(DWORD& count);
  bool HandOver(DWORD count);
  void Finish();

  std::shared_ptr<TPortLink> link_;
  TOverlappedOp eventOp_;
  TOverlappedOp readOp_;
  DWORD eventMask_ = 0;
  bool watchingEvents_ = false;
  bool readIdle_ = false;  // no read out: the last one brought nothing
  std::uint8_t buffer_[kReadSize]{};
};

}  // namespace serialport
