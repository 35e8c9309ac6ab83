// The stand-in SMS web service: a console program answering the client's
// SOAP calls on loopback, for tests and for running the client locally.
#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "options.h"
#include "request_log.h"
#include "server.h"
#include "base/text/encoding.h"

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::u16string> args;
  for (int i = 1; argv && i < argc; ++i) args.push_back(base::text::FromWide(argv[i]));
  if (argv) LocalFree(argv);

  standin::SmsService service;
  standin::Options options;
  try {
    options = standin::ParseCommandLine(args, service);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "sms_standin: %s\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(standin::kUsage, stdout);
    return 0;
  }
  try {
    standin::RequestLog log(options.logFile);
    standin::Server server(std::move(options), std::move(service), log);
    return server.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sms_standin: %s\n", e.what());
    return 1;
  }
}
