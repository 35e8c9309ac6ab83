// The built program run as a user would run it: a private copy of the
// laid-out program folder, the program started as its own process, and its
// windows found, read and clicked from outside.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/window/message_pump.h"

namespace app_test {

// bin/ with the program and its own files, ini/, Log/, the delivered
// database; removed afterwards.
// Each folder gets its own program name, so its single-instance guard meets
// only programs started from the same folder.
class TProgramFolder {
 public:
  TProgramFolder();
  ~TProgramFolder();
  TProgramFolder(const TProgramFolder&) = delete;
  TProgramFolder& operator=(const TProgramFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Bin() const { return root_ / "bin"; }
  std::filesystem::path Config() const { return root_ / "ini" / "config.ini"; }
  const std::wstring& SoftName() const { return softName_; }

  void WriteConfig(const std::string& bytes) const;
  std::string ReadConfig() const;
  // The text of every log file in Log/.
  std::string ReadLogs() const;

 private:
  std::filesystem::path root_;
  std::wstring softName_;
};

// One run of the program. Waiting pumps this thread's messages, so window
// events from the program reach their hooks meanwhile.
class TRunningProgram {
 public:
  explicit TRunningProgram(const TProgramFolder& folder);
  ~TRunningProgram();  // ends the process if a failed test left it running
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;

  DWORD Pid() const { return info_.dwProcessId; }
  // A top-level window of this process with the class name, or nullptr.
  HWND FindWindowOfClass(const wchar_t* className) const;
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = 20000) const;
  // The exit code, or nullopt while it still runs after the time.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = 20000) const;

 private:
  PROCESS_INFORMATION info_{};
};

using testing_window::PumpFor;

std::wstring WindowText(HWND window);
std::wstring ClassNameOf(HWND window);
// Child windows of a window, in z-order.
std::vector<HWND> Children(HWND parent);
// The child with the class and text, or nullptr.
HWND ChildWith(HWND parent, const wchar_t* className, const std::wstring& text);

}  // namespace app_test
