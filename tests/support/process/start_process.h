// Starts a child process for a test. Under Wine a start can fail inside the
// loader with ERROR_INTERNAL_ERROR before the child runs a single
// instruction of its own (seen under parallel load); such a start is tried
// again, at most twice, and each retry is said on stderr. Any other failure,
// and a child that started, are the caller's.
#pragma once

#include <windows.h>

#include <cstdio>

namespace testing_process {

inline bool StartProcess(const wchar_t* application, wchar_t* commandLine, DWORD flags, const wchar_t* folder,
                         STARTUPINFOW& startup, PROCESS_INFORMATION& info) {
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(application, commandLine, nullptr, nullptr, FALSE, flags, nullptr, folder, &startup, &info))
      return true;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == 3) {
      SetLastError(error);
      return false;
    }
    std::fprintf(stderr, "start_process: the child did not start (error %lu); starting it again\n", error);
    Sleep(500);
  }
}

}  // namespace testing_process
