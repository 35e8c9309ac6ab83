// The writer thread's queue of blocks to send. The component pushes from the
// window thread, the writer pops; the queue exists from the moment the writer
// is made, so nothing handed over right after opening can be lost.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "serialport/data_block.h"

namespace serialport {

class TWriteQueue {
 public:
  // Queues a block. The queue counts as not empty before the writer can see
  // the block, so "empty" never describes a queue that holds data. Returns
  // false, releasing the block, once the queue is closed.
  bool Push(TDataBlock block);

  // The next block, or nothing; finding nothing marks the queue empty in the
  // same step, so a Push racing with it is never hidden behind a stale flag.
  std::optional<TDataBlock> Pop();

  // After Pop found nothing: whether the window should now be told that the
  // queue ran empty. True the first time, then once after each run of blocks,
  // never for a wake-up that brought no block.
  bool TakeEmptyNotice();

  // Refuses further blocks and releases those still waiting.
  void Close();

  // No data waiting to be written (also true once closed).
  bool IsEmpty() const { return empty_.load(); }

 private:
  mutable std::mutex mutex_;
  std::deque<TDataBlock> blocks_;
  bool closed_ = false;
  bool noticeDue_ = true;
  std::atomic<bool> empty_{true};
};

}  // namespace serialport
