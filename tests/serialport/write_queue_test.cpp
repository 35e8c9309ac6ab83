#include "serialport/write_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using serialport::TDataBlock;
using serialport::TWriteQueue;

TDataBlock Block(const std::string& text) { return TDataBlock(text.data(), text.size()); }
std::string Text(const TDataBlock& b) {
  return std::string(reinterpret_cast<const char*>(b.Data()), b.Size());
}

TEST(DataBlock, HoldsACopyFollowedByAZeroByte) {
  char source[] = "NMBR=13912345678";
  TDataBlock block(source, 4);
  source[0] = 'X';
  ASSERT_EQ(block.Size(), 4u);
  EXPECT_EQ(Text(block), "NMBR");
  EXPECT_EQ(block.Data()[4], 0);

  // Through a message parameter and back: same bytes, one owner.
  const std::size_t size = block.Size();
  std::uint8_t* raw = block.Release();
  EXPECT_TRUE(block.Empty());
  TDataBlock back = TDataBlock::Adopt(raw, size);
  EXPECT_EQ(Text(back), "NMBR");
}

TEST(WriteQueue, EmptyOnlyOnceTheWriterFoundNothingLeft) {
  TWriteQueue q;
  EXPECT_TRUE(q.IsEmpty());
  ASSERT_TRUE(q.Push(Block("AT")));
  EXPECT_FALSE(q.IsEmpty());
  auto first = q.Pop();
  ASSERT_TRUE(first);
  EXPECT_EQ(Text(*first), "AT");
  EXPECT_FALSE(q.IsEmpty()) << "the block is still being written";
  EXPECT_FALSE(q.Pop());
  EXPECT_TRUE(q.IsEmpty());
}

TEST(WriteQueue, KeepsOrder) {
  TWriteQueue q;
  for (const char* s : {"one", "two", "three"}) ASSERT_TRUE(q.Push(Block(s)));
  EXPECT_EQ(Text(*q.Pop()), "one");
  EXPECT_EQ(Text(*q.Pop()), "two");
  EXPECT_EQ(Text(*q.Pop()), "three");
}

TEST(WriteQueue, ClosedQueueDropsWaitingBlocksAndRefusesNewOnes) {
  TWriteQueue q;
  ASSERT_TRUE(q.Push(Block("queued")));
  q.Close();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_FALSE(q.Pop());
  EXPECT_FALSE(q.Push(Block("late")));
  EXPECT_TRUE(q.IsEmpty());
}

// The writer tells the window once at start, then once per run of blocks.
TEST(WriteQueue, EmptyNoticeOncePerRunNotPerBlock) {
  TWriteQueue q;
  EXPECT_FALSE(q.Pop());
  EXPECT_TRUE(q.TakeEmptyNotice()) << "first time the writer finds its queue empty";
  EXPECT_FALSE(q.Pop());
  EXPECT_FALSE(q.TakeEmptyNotice()) << "a wake-up that brought nothing";

  ASSERT_TRUE(q.Push(Block("a")));
  ASSERT_TRUE(q.Push(Block("b")));  // arrives before the queue runs empty
  ASSERT_TRUE(q.Pop());
  ASSERT_TRUE(q.Pop());
  EXPECT_FALSE(q.Pop());
  EXPECT_TRUE(q.TakeEmptyNotice());
  EXPECT_FALSE(q.TakeEmptyNotice());

  ASSERT_TRUE(q.Push(Block("c")));
  ASSERT_TRUE(q.Pop());
  EXPECT_FALSE(q.Pop());
  ASSERT_TRUE(q.Push(Block("d")));  // slipped in after the writer looked
  EXPECT_FALSE(q.TakeEmptyNotice()) << "not empty any more";
  ASSERT_TRUE(q.Pop());
  EXPECT_FALSE(q.Pop());
  EXPECT_TRUE(q.TakeEmptyNotice());
}

// Whenever the sender sees "empty" after handing a block over, the writer
// must really have taken every block handed over so far; a flag set outside
// the queue's own step would now and then say "empty" with data waiting.
TEST(WriteQueue, EmptyNeverHidesAHandedOverBlock) {
  constexpr int kBlocks = 100000;
  TWriteQueue q;
  std::atomic<int> taken{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop.load()) {
      if (q.Pop()) taken.fetch_add(1);
    }
  });
  int wrong = 0;
  for (int i = 1; i <= kBlocks; ++i) {
    ASSERT_TRUE(q.Push(Block("x")));
    if (q.IsEmpty() && taken.load() < i) ++wrong;
  }
  while (taken.load() < kBlocks) std::this_thread::yield();
  stop.store(true);
  writer.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(q.Pop());
  EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
