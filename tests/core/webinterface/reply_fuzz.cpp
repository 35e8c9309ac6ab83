// Status and login replies come from the network: whatever the service
// sends must decode without a fault, and the decoded parts must hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/webinterface/login_reply.h"
#include "core/webinterface/status_reply.h"
#include "core/webinterface/str_to_int_safe.h"
#include "base/text/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string reply = base::text::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  const core::TStatusReply status = core::DecodeStatusReply(reply);
  if (status.Status < -1 || status.Status > 9) std::abort();
  // The payload is what follows the status digit and one separator.
  if (!reply.ends_with(status.Payload)) std::abort();
  if (!status.Payload.empty() && status.Payload.size() + 2 > reply.size()) std::abort();
  const core::TLoginReply login = core::ParseLoginPayload(status.Payload);
  for (int length : login.SMSLengthLimit)
    if (length <= 0) std::abort();
  (void)core::StrToIntSafe(reply);
  return 0;
}
