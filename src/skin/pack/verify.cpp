/*
 * Reports a match only when the skin reader unpacks the packed bytes and the result equals the
 * container byte for byte.
 */
#include "skin/pack/verify.h"

#include <algorithm>
#include <vector>

#include "skin/container/skin_reader.h"

namespace skin {

bool PackedFileMatches(std::span<const std::uint8_t> packedFile, std::span<const std::uint8_t> container) {
  std::vector<std::uint8_t> unpacked;
  return TSkinReader::Unpack(packedFile, unpacked) && unpacked.size() == container.size() &&
         std::equal(unpacked.begin(), unpacked.end(), container.begin());
}

}  // namespace skin
