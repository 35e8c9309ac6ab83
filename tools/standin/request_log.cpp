/*
 * Appends time-stamped entries to a file opened for appending, or to standard output when no path
 * is given. Each Write formats its stamp outside the lock, then prints and flushes the whole entry
 * under it.
 */
#include "request_log.h"

#include <windows.h>

#include <stdexcept>

namespace standin {

RequestLog::RequestLog(const std::wstring& path) : file_(stdout), owned_(false) {
  if (path.empty()) return;
  file_ = _wfopen(path.c_str(), L"ab");
  if (!file_) throw std::runtime_error("cannot open the log file");
  owned_ = true;
}

RequestLog::~RequestLog() {
  if (owned_) std::fclose(file_);
}

void RequestLog::Write(const std::string& line, const std::string& body) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds);
  std::lock_guard<std::mutex> lock(mutex_);
  std::fprintf(file_, "[%s] %s\n", stamp, line.c_str());
  if (!body.empty()) {
    std::fwrite(body.data(), 1, body.size(), file_);
    std::fputc('\n', file_);
  }
  // Flushing each entry keeps the log current while the process runs.
  std::fflush(file_);
}

}  // namespace standin
