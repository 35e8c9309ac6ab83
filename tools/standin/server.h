// The stand-in's HTTP side: listens on 127.0.0.1 and hands each accepted
// connection to a fixed pool of workers (so several slow clients are served
// at once), one exchange per connection. Serves SOAP calls, the service description,
// the control paths, and requests sent to it as a proxy.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http_request.h"
#include "options.h"
#include "request_log.h"
#include "sms_service.h"

namespace standin {

class Server {
 public:
  Server(Options options, SmsService service, RequestLog& log);
  // Binds, writes the port file, and serves until told to quit. Returns the
  // process exit code once every worker has ended: exchanges being answered
  // are finished, connections still waiting for their request or for a
  // worker are closed.
  int Run();

  // Connections served at once.
  static constexpr int kWorkers = 32;

 private:
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    std::string extraHeaders;
  };

  struct Accepted {
    SOCKET socket;
    std::string peer;
  };
  // A worker: serves queued connections until the pool stops.
  void Work();
  void Serve(SOCKET s, const std::string& peer);
  // Ends the pool: workers take no more connections, reads in progress are
  // cut, and every worker is joined; connections still queued are closed.
  void Stop();
  // `fault` and `delayMs` are read under the lock for the caller to act on.
  Reply Soap(const HttpRequest& request, const std::string& peer, FaultMode& fault, int& delayMs, std::string& note);
  Reply Control(const HttpRequest& request);
  bool ProxyAllowed(const HttpRequest& request) const;
  FaultMode TakeFault();

  Options options_;
  SmsService service_;
  RequestLog& log_;
  std::mutex mutex_;  // guards service_, options_ and lastRequest_
  std::string lastRequest_;
  int requestsSinceFaultSet_ = 0;  // SOAP requests since the fault switch was last set
  std::atomic<bool> quit_{false};
  SOCKET listener_ = INVALID_SOCKET;

  std::mutex poolMutex_;  // guards queue_; stopping_ is set under it
  std::condition_variable queued_;
  std::deque<Accepted> queue_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace standin
