// The stand-in serves clients that call it at once, each call on its own
// connection, answering every one; connections that send nothing do not keep
// others waiting, and it stops when told to even while such connections are
// open.
#include <gtest/gtest.h>

#include <winsock2.h>

#include <vector>

#include "load_run.h"
#include "support/standin/standin_process.h"

namespace {

TEST(StandinLoad, EightClientsCallingAtOnceAreAllAnswered) {
  testing_standin::StandinProcess standin;
  const standin_load::LoadPlan plan{standin.Port(), 8, 500, 10000};
  const standin_load::LoadResult r = standin_load::RunLoad(plan);
  EXPECT_EQ(r.calls, 8 * 500);
  EXPECT_EQ(r.answered, r.calls) << standin_load::Describe(plan, r);
  EXPECT_TRUE(standin.Running()) << "the stand-in ended under the load";
}

TEST(StandinLoad, SilentConnectionsKeepNoOneWaitingAndQuitEndsTheService) {
  testing_standin::StandinProcess standin;
  std::vector<SOCKET> silent;
  for (int i = 0; i < 8; ++i) silent.push_back(testing_standin::ConnectLoopback(standin.Port()));
  // Each of several clients, one after another, while the silent ones wait.
  const standin_load::LoadPlan plan{standin.Port(), 4, 5, 10000};
  const standin_load::LoadResult r = standin_load::RunLoad(plan);
  EXPECT_EQ(r.answered, r.calls) << standin_load::Describe(plan, r);
  // Told to quit with the silent connections still open, it ends cleanly
  // instead of waiting out their read time (30 s).
  EXPECT_EQ(standin.QuitAndWait(20000), 0);
  for (SOCKET s : silent) closesocket(s);
}

}  // namespace
