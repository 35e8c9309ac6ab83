// Timing helpers of the bench programs that print their own figures.
#pragma once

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

}  // namespace bench_support
