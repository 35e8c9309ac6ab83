// Many clients calling the stand-in at once, as an independent client would:
// each client makes its calls one after another, every call on a new
// connection (a SOAP getClientIp), and waits at most a given time for the
// whole reply. What it reports is what a server under load must keep: every
// connection answered, every reply whole.
#pragma once

#include <string>
#include <vector>

namespace standin_load {

struct LoadPlan {
  int port = 0;
  int clients = 8;
  int callsPerClient = 500;
  int replyTimeoutMs = 10000;  // a call with no whole reply by then is unanswered
};

struct LoadResult {
  int calls = 0;       // calls made
  int answered = 0;    // whole, right replies
  int unanswered = 0;  // connected, but no whole reply in time
  int refused = 0;     // no connection
  int wrong = 0;       // a reply, but not the right one
  double seconds = 0;  // from the first call to the last reply
  double medianMs = 0, maxMs = 0;
  std::vector<std::string> firstProblems;  // the first few, described
};

// Runs the plan's clients at once and waits for all of them.
LoadResult RunLoad(const LoadPlan& plan);

// One line per figure, for the tool and the test's message.
std::string Describe(const LoadPlan& plan, const LoadResult& result);

}  // namespace standin_load
