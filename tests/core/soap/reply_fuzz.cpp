// Feeds arbitrary bytes to the readers that face the network. The only
// acceptable failure is a core::soap::Error; anything else (a crash, a
// sanitizer report, another exception type) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/soap/envelope_reader.h"
#include "core/soap/soap_error.h"
#include "core/soap/wsdl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace core::soap;
  // The first byte picks the expected result type, so every decoder is reached.
  const auto op = static_cast<Operation>(data[0] % kOperationCount);
  const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    (void)ReadReply(xml, op);
  } catch (const Error&) {
  }
  try {
    (void)ReadRequest(xml);
  } catch (const Error&) {
  }
  try {
    (void)FindServiceAddress(xml, "SmsWebServiceService", "SmsWebService");
  } catch (const Error&) {
  }
  return 0;
}
