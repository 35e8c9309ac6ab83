#include "standin_process.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "support/process/start_process.h"

namespace testing_standin {

namespace {

// The build gives the stand-in's path as the host sees it; under Wine a
// Unix path is reached through drive Z:.
std::wstring StandinPath() {
  // For example "/build/standin.exe" becomes "Z:\build\standin.exe"; a path that does not start
  // with '/' is used unchanged.
  std::string path = SMS_STANDIN_EXE;
  if (!path.empty() && path[0] == '/') {
    path = "Z:" + path;
    for (char& c : path)
      if (c == '/') c = '\\';
  }
  return std::wstring(path.begin(), path.end());
}

// Keeps a path with spaces as one argument on the command line.
std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

// Each function-local static instance below starts Winsock 2.2 on its first call and cleans up at
// program exit.
struct Winsock {
  Winsock() {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
  }
  ~Winsock() { WSACleanup(); }
};

}  // namespace

// Throws when nothing listens on the port; on success the caller owns the socket and must close
// it.
SOCKET ConnectLoopback(int port) {
  static Winsock winsock;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<u_short>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    closesocket(s);
    throw std::runtime_error("cannot reach the stand-in on port " + std::to_string(port));
  }
  return s;
}

// Binding to port 0 makes the system choose a free port, read back by getsockname; the socket is
// then closed, so the port is only free at that moment.
int UnusedPort() {
  static Winsock winsock;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  closesocket(s);
  return ntohs(a.sin_port);
}

std::string RawHttp(int port, const std::string& method, const std::string& pathAndQuery, const std::string& body) {
  const std::string request = method + " " + pathAndQuery + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  const std::string reply = RawExchange(port, request);
  // Only a reply starting "HTTP/1.1 200" with a blank line counts; its body is returned, so
  // "HTTP/1.1 200 OK\r\nX: y\r\n\r\nok" gives "ok".
  const std::size_t split = reply.find("\r\n\r\n");
  if (!reply.starts_with("HTTP/1.1 200") || split == std::string::npos)
    throw std::runtime_error("control call " + pathAndQuery + " failed: " + reply.substr(0, 80));
  return reply.substr(split + 4);
}

std::string RawExchange(int port, const std::string& request) {
  SOCKET s = ConnectLoopback(port);
  std::size_t sent = 0;
  while (sent < request.size()) {
    const int n = send(s, request.data() + sent, static_cast<int>(request.size() - sent), 0);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  shutdown(s, SD_SEND);
  std::string reply;
  char buffer[4096];
  int n;
  while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
  closesocket(s);
  return reply;
}

StandinProcess::StandinProcess(const std::vector<std::wstring>& extraArgs) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  dir_ = std::wstring(temp) + L"standin-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount64());
  CreateDirectoryW(dir_.c_str(), nullptr);
  const std::wstring portFile = dir_ + L"\\port";
  std::wstring command = Quote(StandinPath()) + L" --port 0 --port-file " + Quote(portFile) + L" --log " +
                         Quote(dir_ + L"\\requests.log");
  for (const std::wstring& arg : extraArgs) command += L" " + Quote(arg);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!testing_process::StartProcess(nullptr, command.data(), CREATE_NO_WINDOW, nullptr, startup, process_))
    throw std::runtime_error("cannot start the stand-in (error " + std::to_string(GetLastError()) + ")");
  for (int i = 0; i < 300 && port_ == 0; ++i) {
    if (FILE* f = _wfopen(portFile.c_str(), L"rb")) {
      if (std::fscanf(f, "%d", &port_) != 1) port_ = 0;
      std::fclose(f);
    }
    if (port_ == 0) {
      if (WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0)
        throw std::runtime_error("the stand-in ended at start");
    }
  }
  if (port_ == 0) throw std::runtime_error("the stand-in did not start listening");
}

StandinProcess::~StandinProcess() {
  if (Running()) QuitAndWait(5000);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  // The request log is kept when a test failed, to show what arrived.
  if (!::testing::Test::HasFailure()) {
    DeleteFileW((dir_ + L"\\port").c_str());
    DeleteFileW((dir_ + L"\\requests.log").c_str());
    RemoveDirectoryW(dir_.c_str());
  }
}

bool StandinProcess::Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

int StandinProcess::QuitAndWait(int ms) {
  try {
    Control("quit");
  } catch (const std::exception&) {
  }
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, INFINITE);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}

std::wstring StandinProcess::Url(const std::wstring& path) const {
  return L"http://127.0.0.1:" + std::to_wstring(port_) + path;
}

// An empty body makes a GET, any other a POST.
std::string StandinProcess::Control(const std::string& pathAndQuery, const std::string& body) const {
  return RawHttp(port_, body.empty() ? "GET" : "POST", "/control/" + pathAndQuery, body);
}

// A reply without a line end or a blank line gives an empty Received, as when no request has
// arrived.
StandinProcess::Received StandinProcess::LastRequest() const {
  const std::string raw = Control("last");
  Received r;
  const std::size_t lineEnd = raw.find("\r\n");
  const std::size_t headEnd = raw.find("\r\n\r\n");
  if (lineEnd == std::string::npos || headEnd == std::string::npos) return r;
  r.requestLine = raw.substr(0, lineEnd);
  r.head = raw.substr(lineEnd + 2, headEnd - lineEnd - 2);
  r.body = raw.substr(headEnd + 4);
  return r;
}

// Matches the name at a line's start without regard to case, strips leading spaces from the value
// and gives "<missing>" when no line matches; for example "Content-Type: text/xml" asked as
// "content-type" gives "text/xml".
std::string StandinProcess::Received::Header(const std::string& name) const {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string key = lower(name) + ":";
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(start, end - start);
    if (lower(line.substr(0, key.size())) == key) {
      std::string value = line.substr(key.size());
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      return value;
    }
    start = end + 2;
  }
  return "<missing>";
}

}  // namespace testing_standin

namespace testing_standin {

std::string StandinProcess::RequestLogText() const {
  std::string text;
  HANDLE file = CreateFileW((dir_ + L"\\requests.log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

}  // namespace testing_standin
