// The stand-in's HTTP side: listens on 127.0.0.1, one thread per connection,
// one exchange per connection. Serves SOAP calls, the service description,
// the control paths, and requests sent to it as a proxy.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>

#include "http_request.h"
#include "options.h"
#include "request_log.h"
#include "sms_service.h"

namespace standin {

class Server {
 public:
  Server(Options options, SmsService service, RequestLog& log);
  // Binds, writes the port file, and serves until told to quit. Returns the
  // process exit code.
  int Run();

 private:
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    std::string extraHeaders;
  };

  void Serve(SOCKET s, std::string peer);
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
};

}  // namespace standin
