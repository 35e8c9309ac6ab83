// Puts the stand-in under load: standin_load.exe --port N [--clients 8]
// [--calls 5000] [--timeout-ms 10000]. Prints the figures; exits 1 when any
// call went unanswered, was refused or got a wrong reply.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "load_run.h"

int main(int argc, char** argv) {
  standin_load::LoadPlan plan;
  plan.callsPerClient = 5000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const int value = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--port")) plan.port = value;
    else if (!std::strcmp(argv[i], "--clients")) plan.clients = value;
    else if (!std::strcmp(argv[i], "--calls")) plan.callsPerClient = value;
    else if (!std::strcmp(argv[i], "--timeout-ms")) plan.replyTimeoutMs = value;
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (plan.port <= 0 || plan.clients <= 0 || plan.callsPerClient <= 0 || plan.replyTimeoutMs <= 0) {
    std::fputs("usage: standin_load --port N [--clients 8] [--calls 5000] [--timeout-ms 10000]\n", stderr);
    return 2;
  }
  const standin_load::LoadResult r = standin_load::RunLoad(plan);
  std::fputs(standin_load::Describe(plan, r).c_str(), stdout);
  return r.answered == r.calls ? 0 : 1;
}
