#include <gtest/gtest.h>

#include <random>

#include "skin/lzh/huff_tree.h"

namespace skin::lzh {
namespace {

// What makes the adaptive code decodable on both sides: nodes ordered by
// count, every inner node the sum of its two children, and parent links that
// agree with the child links.
void ExpectConsistent(const THuffTree& tree) {
  for (int n = 0; n + 1 < T; ++n) ASSERT_LE(tree.Freq(n), tree.Freq(n + 1)) << "node " << n;
  int leaves = 0;
  for (int n = 0; n < T; ++n) {
    const int son = tree.Son(n);
    if (son >= T) {
      ++leaves;
      ASSERT_EQ(tree.Parent(son), n);
    } else {
      ASSERT_EQ(tree.Freq(n), tree.Freq(son) + tree.Freq(son + 1)) << "node " << n;
      ASSERT_EQ(tree.Parent(son), n);
      ASSERT_EQ(tree.Parent(son + 1), n);
    }
  }
  ASSERT_EQ(leaves, N_CHAR);
}

TEST(HuffTree, StartsWithEverySymbolOnceAndTheRootCountingAll) {
  THuffTree tree;
  ExpectConsistent(tree);
  EXPECT_EQ(tree.Freq(R), N_CHAR);
}

TEST(HuffTree, StaysConsistentThroughUpdatesAndRebuilds) {
  THuffTree tree;
  std::mt19937 rng(1);
  // Skewed symbols drive deep trees; 0x8000 at the root forces rebuilds.
  std::geometric_distribution<int> skewed(0.08);
  bool rebuilt = false;
  for (int i = 0; i < 3 * MAX_FREQ; ++i) {
    const int before = tree.Freq(R);
    tree.Update(skewed(rng) % N_CHAR);
    if (tree.Freq(R) < before) rebuilt = true;
    if (i % 997 == 0) ExpectConsistent(tree);
  }
  ExpectConsistent(tree);
  EXPECT_TRUE(rebuilt);
  EXPECT_LE(tree.Freq(R), MAX_FREQ);
}

}  // namespace
}  // namespace skin::lzh
