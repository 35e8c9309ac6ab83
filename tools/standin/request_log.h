// The stand-in's request log: one entry per exchange, to a file or to
// standard output, written whole under a lock.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace standin {

class RequestLog {
 public:
  // Empty path: standard output. Throws std::runtime_error when the file
  // cannot be opened.
  explicit RequestLog(const std::wstring& path);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // A time-stamped line, and the body below it when there is one.
  void Write(const std::string& line, const std::string& body = {});

 private:
  std::mutex mutex_;
  std::FILE* file_;
  bool owned_;
};

}  // namespace standin
