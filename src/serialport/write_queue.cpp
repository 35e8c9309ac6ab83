/*
 * A mutex-guarded deque of blocks between the pushing thread and the writer; Pop arms the empty
 * notice on each block it hands out, and Close drops what is queued.
 */
#include "serialport/write_queue.h"

namespace serialport {

bool TWriteQueue::Push(TDataBlock block) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  empty_.store(false);
  blocks_.push_back(std::move(block));
  return true;
}

std::optional<TDataBlock> TWriteQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (blocks_.empty()) {
    empty_.store(true);
    return std::nullopt;
  }
  TDataBlock block = std::move(blocks_.front());
  blocks_.pop_front();
  noticeDue_ = true;
  return block;
}

bool TWriteQueue::TakeEmptyNotice() {
  std::lock_guard lock(mutex_);
  const bool due = noticeDue_ && blocks_.empty();
  if (due) noticeDue_ = false;
  return due;
}

void TWriteQueue::Close() {
  std::deque<TDataBlock> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Swapping the blocks out means they are destroyed when dropped leaves scope, after the lock
    // is released.
    dropped.swap(blocks_);
    empty_.store(true);
  }
}

}  // namespace serialport
