// The stand-in's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/soap/envelope_writer.h"
#include "faults.h"
#include "sms_service.h"

namespace standin {

struct Options {
  int port = 9080;  // 0: any free port
  std::wstring portFile;
  std::wstring logFile;  // empty: standard output
  FaultMode fault = FaultMode::None;
  int faultCount = -1;  // how many SOAP requests the fault applies to; -1: all
  int faultFrom = 1;    // the fault starts with this SOAP request after it was set (1: the next)
  int delayMs = 5000;   // of the slow reply
  core::soap::ReplyStyle style = core::soap::ReplyStyle::Inline;
  std::optional<std::pair<std::string, std::string>> proxyAuth;  // user, password
  bool help = false;
};

extern const char kUsage[];

// Fills options and seeds the service. Throws std::invalid_argument with a
// message naming the bad argument.
Options ParseCommandLine(const std::vector<std::u16string>& args, SmsService& service);

}  // namespace standin
