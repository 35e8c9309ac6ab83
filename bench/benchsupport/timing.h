// Timing helpers of the bench programs that print their own figures.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

#ifdef _WIN32
// A span the system counts in 100-nanosecond units, in milliseconds.
inline double FileTimeMs(const FILETIME& t) {
  return double((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

// Milliseconds this thread has run (user and kernel) since it started: a
// figure the other processes of a loaded machine do not stretch.
inline double ThreadCpuMs() {
  FILETIME created, ended, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
  return FileTimeMs(kernel) + FileTimeMs(user);
}

// Milliseconds this thread has run, to the nanosecond where the system
// tells it: under Wine the thread is a Linux thread whose scheduler
// statistics (/proc/thread-self/schedstat, reached through drive Z:) count
// its run time exactly; elsewhere ThreadCpuMs's clock ticks. Only for the
// thread that called it first.
inline double FineThreadCpuMs() {
  // Opened once, by the thread that measures itself (the painting thread),
  // and read again from its start at every call.
  static const HANDLE f = CreateFileW(L"Z:\\proc\\thread-self\\schedstat", GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return ThreadCpuMs();
  char text[96] = {};
  DWORD read = 0;
  OVERLAPPED at{};
  if (!ReadFile(f, text, sizeof text - 1, &read, &at) || read == 0) return ThreadCpuMs();
  unsigned long long ns = 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) ns = ns * 10 + static_cast<unsigned>(*c - '0');
  return double(ns) / 1e6;
}

// Milliseconds the whole process has run (user and kernel, every thread):
// beside the wall clock, the figure a loaded machine does not stretch.
inline double ProcessCpuMs() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  return FileTimeMs(kernel) + FileTimeMs(user);
}
#endif

}  // namespace bench_support
