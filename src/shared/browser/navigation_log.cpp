/*
 * Live logs form a stack through previous_, with current at the top; Record appends to each of
 * them, so logs must die in reverse order of creation.
 */
#include "shared/browser/navigation_log.h"

namespace shared {

namespace {
TNavigationLog* current = nullptr;
}

TNavigationLog::TNavigationLog() : previous_(current) { current = this; }

TNavigationLog::~TNavigationLog() { current = previous_; }

void TNavigationLog::Record(const std::wstring& address) {
  for (TNavigationLog* log = current; log; log = log->previous_) log->addresses_.push_back(address);
}

}  // namespace shared
