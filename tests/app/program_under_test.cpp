/*
 * Builds a private copy of the program folder in the temp directory, starts the program from it as
 * a separate process, and finds and reads that process's windows from outside. TProgramFolder lays
 * out bin, ini, Log and database, copies the delivered files, and deletes the whole tree in its
 * destructor. TRunningProgram reads the folder's paths only while starting the process. Its waits
 * poll the process and pump this thread's messages between polls. The free helpers read window
 * text and class names and search a window's children.
 */
#include "program_under_test.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/params/ini_routines.h"
#include "base/text/encoding.h"
#include "support/process/start_process.h"

namespace app_test {

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TProgramFolder::TProgramFolder() {
  // The process id, the steady clock tick count and a static counter together keep folder names
  // distinct within one test process and across processes running at once.
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string unique = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(stamp) + "-" +
                             std::to_string(counter++);
  root_ = fs::temp_directory_path() / ("sms-app-" + unique);
  // copy_file throws if a source file is missing or the target already exists, so a badly laid-out
  // data directory fails the fixture at once.
  const fs::path dist = fs::absolute(SMS_TEST_DATA_DIR);
  fs::create_directories(Bin());
  fs::create_directories(root_ / "ini");
  fs::create_directories(root_ / "Log");
  fs::create_directories(root_ / "database");
  fs::copy_file(dist / "database" / "data.mdb", root_ / "database" / "data.mdb");
  for (const char* name : {"SmsClient.exe", "version.dat", "sms.ico"})
    fs::copy_file(dist / "bin" / name, Bin() / name);
  // The unique suffix holds only digits and hyphens, so widening it one char at a time is exact;
  // writing the name into version.dat's softname gives each folder its own program name.
  softName_ = L"短信客户端测试" + std::wstring(unique.begin(), unique.end());
  core::IniWriteString(Bin() / "version.dat", u"version", u"softname", base::text::FromWide(softName_));
}

TProgramFolder::~TProgramFolder() {
  // The program may still be letting go of its files for a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::error_code error;
    fs::remove_all(root_, error);
    if (!error) return;
    Sleep(100);
  }
}

void TProgramFolder::WriteConfig(const std::string& bytes) const {
  // trunc replaces any earlier file and binary mode writes the bytes unchanged, with no
  // line-ending conversion.
  std::ofstream out(Config(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TProgramFolder::ReadConfig() const { return ReadBytes(Config()); }

std::string TProgramFolder::ReadLogs() const {
  std::string all;
  // Files are joined in directory iteration order, which the standard does not fix.
  for (const auto& entry : fs::directory_iterator(root_ / "Log")) all += ReadBytes(entry.path());
  return all;
}

TRunningProgram::TRunningProgram(const TProgramFolder& folder) {
  const std::wstring exe = (folder.Bin() / "SmsClient.exe").wstring();
  // The path is quoted so spaces in the temp path cannot split the command line; it goes on as a
  // modifiable buffer through data().
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  const std::wstring dir = folder.Bin().wstring();
  // The program starts with bin as its working directory.
  if (!testing_process::StartProcess(exe.c_str(), commandLine.data(), 0, dir.c_str(), startup, info_))
    throw std::runtime_error("cannot start the program: error " + std::to_string(GetLastError()));
}

TRunningProgram::~TRunningProgram() {
  // A process still running here means the test ended early; it is ended with code 99 and given up
  // to five seconds before its handles are closed.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

namespace {
struct WindowSearch {
  DWORD pid;
  const wchar_t* className;
  HWND found = nullptr;
};

// Returning FALSE stops EnumWindows at the first window of the right process and class.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && ClassNameOf(window) == search->className) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

// Only top-level windows are seen, and the first match in enumeration order wins.
HWND TRunningProgram::FindWindowOfClass(const wchar_t* className) const {
  WindowSearch search{info_.dwProcessId, className};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND TRunningProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (GetTickCount64() < end) {
    // A matching window that is not yet visible is passed over; if the process has already exited,
    // the wait ends early with nullptr.
    if (HWND window = FindWindowOfClass(className); window && IsWindowVisible(window)) return window;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
    PumpFor(50);
  }
  return nullptr;
}

std::optional<DWORD> TRunningProgram::WaitForExit(DWORD timeoutMs) const {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (true) {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(info_.hProcess, &code);
      // A zero-length pump after the exit handles messages already queued before the code is
      // returned.
      PumpFor(0);
      return code;
    }
    if (GetTickCount64() >= end) return std::nullopt;
    PumpFor(50);
  }
}

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  // The five-second timeout keeps a hung window from blocking the test; the zeroed buffer gives an
  // empty string if the call fails, and text past 1023 characters is cut off.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, nullptr);
  return text;
}

std::wstring ClassNameOf(HWND window) {
  wchar_t name[256] = {};
  // Class names longer than 255 characters are cut off.
  GetClassNameW(window, name, 256);
  return name;
}

namespace {
BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  // EnumChildWindows visits all descendants, not only direct children.
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

// Linear search for an exact class and text match; the first hit in Children order is returned.
HWND ChildWith(HWND parent, const wchar_t* className, const std::wstring& text) {
  for (HWND child : Children(parent))
    if (ClassNameOf(child) == className && WindowText(child) == text) return child;
  return nullptr;
}

}  // namespace app_test
