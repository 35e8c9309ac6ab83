/*
 * Reads the file's 512-byte header and uses its sector-size shift and first directory sector to
 * find the directory sector the library reads. It then scans each 128-byte entry there for a name
 * length above 64. A failed read, a wrong signature or an unknown shift answers true, so only a
 * file the library would go on to read can fail.
 */
#include "core/workbook/container_check.h"

#include <cstring>
#include <fstream>
#include <string>

namespace workbook {
namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kEntrySize = 128;
constexpr unsigned kNameField = 64;

unsigned Get16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t Get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

bool DirectoryNamesAreSound(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[512];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return true;
  if (std::memcmp(header, kSignature, 8) != 0) return true;
  // The sector size is 1 << shift: 9 gives 512-byte sectors, 12 gives 4096-byte ones.
  const unsigned shift = Get16(header + 30);
  if (shift != 9 && shift != 12) return true;  // refused by the library
  const std::size_t sectorSize = std::size_t{1} << shift;
  // The sector the library reads: its offset is counted in 32 bits and wraps.
  const std::uint32_t where = (Get32(header + 48) + 1u) * static_cast<std::uint32_t>(sectorSize);
  std::string sector(sectorSize, '\0');
  in.seekg(static_cast<std::streamoff>(where));
  if (!in || !in.read(sector.data(), static_cast<std::streamsize>(sectorSize))) return true;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sector.data());
  // A 512-byte sector holds four entries and a 4096-byte one holds thirty-two; the loop stops
  // before any partial entry.
  for (std::size_t at = 0; at + kEntrySize <= sectorSize; at += kEntrySize)
    if (Get16(bytes + at + kNameField) > kNameField) return false;
  return true;
}

}  // namespace workbook
