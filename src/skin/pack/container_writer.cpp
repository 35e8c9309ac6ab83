/*
 * Builds the whole container in one pass: it first checks the names and sums the sizes so the
 * output can be reserved once, then writes the header, the name list, the size table and the data
 * in that order.
 */
#include "skin/pack/container_writer.h"

#include <stdexcept>

namespace skin {

namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> BuildSkinContainer(const std::vector<TSkinEntry>& entries,
                                             std::int32_t version) {
  std::string names;
  std::size_t dataSize = 0;
  for (const TSkinEntry& entry : entries) {
    // The three-character string includes the NUL, which a plain literal would drop.
    if (entry.name.empty() || entry.name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
      throw std::invalid_argument("skin entry name unusable in a name list: " + entry.name);
    }
    names += entry.name;
    names += "\r\n";
    dataSize += entry.data.size();
  }
  // For entries "a" (3 bytes) and "bc" (1 byte): 16 + 7 + 8 + 4 = 35.
  const std::size_t total = 16 + names.size() + 4 * entries.size() + dataSize;
  if (total > 0x7FFFFFFFU) throw std::length_error("skin container too large");

  std::vector<std::uint8_t> out;
  out.reserve(total);
  PutInt32(out, static_cast<std::uint32_t>(version));
  PutInt32(out, static_cast<std::uint32_t>(names.size()));
  PutInt32(out, 0);
  PutInt32(out, 0);
  out.insert(out.end(), names.begin(), names.end());
  for (const TSkinEntry& entry : entries) PutInt32(out, static_cast<std::uint32_t>(entry.data.size()));
  for (const TSkinEntry& entry : entries) out.insert(out.end(), entry.data.begin(), entry.data.end());
  return out;
}

}  // namespace skin
