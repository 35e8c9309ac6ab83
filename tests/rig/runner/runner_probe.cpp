// A test program whose end the test runner must judge rightly. The first
// argument picks how it ends:
//   pass         one passing test
//   fail         one failing test
//   crash-after  one passing test, then a crash in a destructor at exit, after
//                the framework's closing line (a double free, then a write
//                through a null pointer should the heap let that pass)
//   silent       ends with exit code 0 before writing anything
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string g_mode;

TEST(RunnerProbe, Passes) { EXPECT_EQ(2 + 2, 4); }

TEST(RunnerProbe, Fails) { EXPECT_EQ(g_mode, "a mode that fails on purpose"); }

// Freed twice when the program ends, like a destructor that releases what
// another one has released already.
struct TwiceFreed {
  char* block = nullptr;
  ~TwiceFreed() {
    if (g_mode != "crash-after") return;
    std::free(block);
    std::free(block);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
};
TwiceFreed g_twice_freed;

}  // namespace

int main(int argc, char** argv) {
  g_mode = argc > 1 ? argv[1] : "";
  if (g_mode == "silent") return 0;
  g_twice_freed.block = static_cast<char*>(std::malloc(64));
  std::memset(g_twice_freed.block, 0, 64);
  std::string filter = g_mode == "fail" ? "RunnerProbe.Fails" : "RunnerProbe.Passes";
  testing::GTEST_FLAG(filter) = filter;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
