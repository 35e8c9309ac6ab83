// Seam for the browser control's navigations: while a log is alive, every
// address any browser control is asked to show is recorded in it (the
// navigation itself still happens), so tests check the address without a
// browser engine.
#pragma once

#include <string>
#include <vector>

namespace shared {

class TNavigationLog {
 public:
  TNavigationLog();
  ~TNavigationLog();
  TNavigationLog(const TNavigationLog&) = delete;
  TNavigationLog& operator=(const TNavigationLog&) = delete;
  const std::vector<std::wstring>& Addresses() const { return addresses_; }

  // Called by the browser control for every navigation.
  static void Record(const std::wstring& address);

 private:
  std::vector<std::wstring> addresses_;
  TNavigationLog* previous_;
};

}  // namespace shared
