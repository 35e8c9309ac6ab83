// The modem's side of the test line: a plain blocking handle on the far pty,
// no flow control, so every byte written or read here is data.
#pragma once

#include <windows.h>

#include <string>

namespace serialport_test {

class TFarEnd {
 public:
  explicit TFarEnd(const std::wstring& name);
  ~TFarEnd();
  TFarEnd(const TFarEnd&) = delete;
  TFarEnd& operator=(const TFarEnd&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Write(const std::string& bytes);
  // Reads until `count` bytes came or the time is up; returns what came.
  std::string Read(size_t count, DWORD timeoutMs = 10000);
  // Discards whatever is waiting, then anything trickling in for a moment.
  void Drain();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace serialport_test
