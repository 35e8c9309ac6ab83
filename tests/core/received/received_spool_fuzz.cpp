// The spool reader on any bytes: never throws, and what it read is written
// back to a spool that reads the same and whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/received/received_spool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const core::TSpoolDecode first =
      core::DecodeReceivedSpool(std::string_view(reinterpret_cast<const char*>(data), size));
  if (first.Damage.empty() && first.Spool.ReceivedAt.size() != 19) std::abort();
  const core::TSpoolDecode again = core::DecodeReceivedSpool(core::EncodeReceivedSpool(first.Spool));
  // A spool whose head could not be read has no moment; written back it is
  // refused the same way.
  if (first.Spool.ReceivedAt.empty()) {
    if (again.Damage.empty() || !again.Spool.Records.empty()) std::abort();
    return 0;
  }
  if (!again.Damage.empty() || !(again.Spool == first.Spool)) std::abort();
  return 0;
}
