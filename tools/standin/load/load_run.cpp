/*
 * Runs the load test. RunLoad starts one thread per client, and each thread makes its calls one
 * after another through Call. Call opens a fresh loopback connection, sends the single getClientIp
 * request that Request built once, and reads until the server closes. Each thread appends only to
 * its own result vector, so the threads share no written state. After all threads are joined, the
 * results are counted by outcome and timed, and Describe renders the counts as one line followed
 * by up to five problem texts.
 */
#include "load_run.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/soap/envelope_writer.h"
#include "core/soap/operations.h"

namespace standin_load {
namespace {

using Clock = std::chrono::steady_clock;

// Refused means no socket or no connection; Unanswered means connected but no whole reply; Wrong
// means a reply that does not match.
enum class Outcome { Answered, Unanswered, Refused, Wrong };

struct CallResult {
  Outcome outcome;
  double ms;
  std::string problem;
};

std::string Request(int port) {
  const std::string body = core::soap::WriteRequest(core::soap::Operation::getClientIp, {});
  // "Connection: close" makes the server end the connection after its reply, and that close is how
  // Call knows the reply is whole.
  return "POST /smsservice/services/SmsWebService HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"\"\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

CallResult Call(int port, const std::string& request, int timeoutMs) {
  const auto start = Clock::now();
  auto result = [&](Outcome o, std::string problem) {
    // Every result, failures included, carries the milliseconds elapsed since the call began.
    return CallResult{o, std::chrono::duration<double, std::milli>(Clock::now() - start).count(), std::move(problem)};
  };
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return result(Outcome::Refused, "no socket (error " + std::to_string(WSAGetLastError()) + ")");
  const DWORD timeout = static_cast<DWORD>(timeoutMs);
  // With these timeouts a silent server makes recv or send fail after timeoutMs instead of
  // blocking the thread.
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int error = WSAGetLastError();
    closesocket(s);
    return result(Outcome::Refused, "connect failed (error " + std::to_string(error) + ")");
  }
  std::string_view rest = request;
  while (!rest.empty()) {
    const int n = send(s, rest.data(), static_cast<int>(rest.size()), 0);
    // A failed send stops sending; the unsent rest then marks the call as unanswered.
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  std::string reply;
  char buffer[4096];
  int n = 0;
  int error = 0;
  while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
  if (n < 0) error = WSAGetLastError();
  closesocket(s);
  // The call is unanswered when the request was not fully sent, the read timed out, or an error
  // came before any byte arrived.
  if (!rest.empty() || error == WSAETIMEDOUT || (reply.empty() && n < 0))
    return result(Outcome::Unanswered, "no whole reply (error " + std::to_string(error) + ", " +
                                           std::to_string(reply.size()) + " bytes)");
  // The reply must be an HTTP/1.1 200 holding getClientIpReturn and the loopback address the call
  // came from.
  if (!reply.starts_with("HTTP/1.1 200") || reply.find("getClientIpReturn") == std::string::npos ||
      reply.find("127.0.0.1") == std::string::npos)
    return result(Outcome::Wrong, "reply: " + reply.substr(0, 120));
  return result(Outcome::Answered, {});
}

}  // namespace

LoadResult RunLoad(const LoadPlan& plan) {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  const std::string request = Request(plan.port);
  // One vector per client; it is never resized while the threads run, so each captured reference
  // stays valid.
  std::vector<std::vector<CallResult>> perClient(static_cast<std::size_t>(plan.clients));
  const auto start = Clock::now();
  {
    std::vector<std::thread> clients;
    for (auto& mine : perClient) {
      clients.emplace_back([&plan, &request, &mine] {
        mine.reserve(static_cast<std::size_t>(plan.callsPerClient));
        for (int i = 0; i < plan.callsPerClient; ++i) mine.push_back(Call(plan.port, request, plan.replyTimeoutMs));
      });
    }
    // All threads are joined before the results are read, so no lock is needed.
    for (auto& t : clients) t.join();
  }
  LoadResult r;
  // Measured from just before the first thread starts until the last one is joined.
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> times;
  for (const auto& mine : perClient) {
    for (const CallResult& c : mine) {
      ++r.calls;
      times.push_back(c.ms);
      switch (c.outcome) {
        case Outcome::Answered: ++r.answered; break;
        case Outcome::Unanswered: ++r.unanswered; break;
        case Outcome::Refused: ++r.refused; break;
        case Outcome::Wrong: ++r.wrong; break;
      }
      // The problems kept are the first five in client order, not in time order.
      if (!c.problem.empty() && r.firstProblems.size() < 5) r.firstProblems.push_back(c.problem);
    }
  }
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper middle value: with 4 times it is index 2, the third
    // smallest.
    r.medianMs = times[times.size() / 2];
    r.maxMs = times.back();
  }
  WSACleanup();
  return r;
}

std::string Describe(const LoadPlan& plan, const LoadResult& r) {
  char line[512];
  std::snprintf(line, sizeof line,
                "%d clients x %d calls: %d answered, %d unanswered, %d refused, %d wrong; %.1f s, %.0f calls/s, "
                "median %.1f ms, slowest %.1f ms\n",
                plan.clients, plan.callsPerClient, r.answered, r.unanswered, r.refused, r.wrong, r.seconds,
                r.seconds > 0 ? r.calls / r.seconds : 0.0, r.medianMs, r.maxMs);
  std::string text = line;
  for (const std::string& p : r.firstProblems) text += "  " + p + "\n";
  return text;
}

}  // namespace standin_load
