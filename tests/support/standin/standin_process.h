// Runs the stand-in service as a child process on a free loopback port for
// the length of a test, and talks to its control paths over plain sockets
// (not through the client code under test).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

namespace testing_standin {

class StandinProcess {
 public:
  explicit StandinProcess(const std::vector<std::wstring>& extraArgs = {});
  ~StandinProcess();
  StandinProcess(const StandinProcess&) = delete;
  StandinProcess& operator=(const StandinProcess&) = delete;

  int Port() const { return port_; }
  std::wstring Url(const std::wstring& path = L"/smsservice/services/SmsWebService") const;
  // The reply body of a control path, e.g. Control("fault?mode=soap").
  std::string Control(const std::string& pathAndQuery, const std::string& body = {}) const;
  // The last SOAP request exactly as it arrived: head and body.
  struct Received {
    std::string requestLine;
    std::string head;  // headers, CR LF separated
    std::string body;
    std::string Header(const std::string& name) const;  // case-insensitive
  };
  Received LastRequest() const;
  // Whether the process is still running.
  bool Running() const;
  // Asks the stand-in to quit and waits up to `ms` for it to end; its exit
  // code, or -1 when it did not end in time (it is then ended).
  int QuitAndWait(int ms);
  // The stand-in's request log as written so far: each exchange's line and
  // the body of every POST.
  std::string RequestLogText() const;

 private:
  PROCESS_INFORMATION process_{};
  int port_ = 0;
  std::wstring dir_;
};

// A connection to the loopback port (Winsock started once for the process);
// throws std::runtime_error when nothing listens there.
SOCKET ConnectLoopback(int port);

// A loopback port nothing listens on (bound, then released).
int UnusedPort();

// One HTTP/1.0 exchange on a raw socket; returns the reply body.
std::string RawHttp(int port, const std::string& method, const std::string& pathAndQuery, const std::string& body);

// Sends `request` byte for byte on a fresh connection, half-closes it, and
// returns everything that came back (status line, head and body).
std::string RawExchange(int port, const std::string& request);

}  // namespace testing_standin
