// The misbehaviours the stand-in can be told to show on SOAP requests.
#pragma once

#include <optional>
#include <string_view>

namespace standin {

enum class FaultMode {
  None,
  SoapFault,  // HTTP 500 with a SOAP Fault
  Http500,    // HTTP 500 with an HTML page, no Fault
  Malformed,  // HTTP 200 with XML that is not well-formed
  Truncated,  // half the announced reply, then the connection closes
  Slow,       // the normal reply after the configured delay
  Drop,       // the connection is reset without any reply
};

std::optional<FaultMode> ParseFaultMode(std::string_view name);
std::string_view FaultModeName(FaultMode mode);

}  // namespace standin
