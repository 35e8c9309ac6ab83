// The raw reply reader on any bytes: never throws; a reply it calls whole
// has its moment and no damage, and one it calls damaged says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/received/received_raw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const core::TRawReply raw = core::DecodeRawReply(std::string_view(reinterpret_cast<const char*>(data), size));
  if (raw.Whole != raw.Damage.empty()) std::abort();
  if (raw.Whole && raw.ReceivedAt.size() != 19) std::abort();
  if (raw.Body.size() > size) std::abort();
  return 0;
}
