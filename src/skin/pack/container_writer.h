// Lays entries out as a skin container (the unpacked form of a skin file):
// version, name-list length, 8 reserved bytes, the name list (one name per
// line, CR LF after each), one 32-bit size per entry, then the entry bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skin {

inline constexpr std::int32_t kSkinContainerVersion = 20000;
inline constexpr int kMaxSkinEntries = 1001;

struct TSkinEntry {
  std::string name;
  std::vector<std::uint8_t> data;
};

// Throws std::invalid_argument for a name that is empty or holds a line break
// or NUL (it would not survive the name list). The entry count is not limited
// here so that tests can build oversized containers; the packer checks it.
std::vector<std::uint8_t> BuildSkinContainer(const std::vector<TSkinEntry>& entries,
                                             std::int32_t version = kSkinContainerVersion);

}  // namespace skin
