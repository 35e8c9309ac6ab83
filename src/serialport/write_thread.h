// The writer: takes blocks from its queue and writes each one completely,
// telling the hidden window whenever the queue has run empty.
#pragma once

#include <windows.h>

#include <memory>

#include "serialport/comm_thread.h"
#include "serialport/data_block.h"
#include "serialport/overlapped_op.h"
#include "serialport/owned_handle.h"
#include "serialport/port_link.h"
#include "serialport/write_queue.h"

namespace serialport {

class TWriteThread : public TCommThread {
 public:
  explicit TWriteThread(std::shared_ptr<TPortLink> link);

  // False when the queue is not ready (its wake-up event could not be made).
  bool Ready() const { return static_cast<bool>(inputEvent_); }
  // Hands a block over from any thread; false (block released) once the
  // writer has stopped taking blocks.
  bool Queue(TDataBlock block);
  // No data waiting to be written.
  bool SendDataEmpty() const { return queue_.IsEmpty(); }

 protected:
  void Execute() override;

 private:
  void Run();
  bool WriteBlock(const TDataBlock& block);
  void Finish();

  std::shared_ptr<TPortLink> link_;
  TWriteQueue queue_;
  TOwnedHandle inputEvent_;  // auto-reset: set after each hand-over
  TOverlappedOp writeOp_;
};

}  // namespace serialport
