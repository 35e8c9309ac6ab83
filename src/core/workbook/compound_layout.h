// The fixed values of the compound-file container that both its writer and
// its reader use: the signature, the special sector numbers, the sizes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core::workbook::compound {

inline constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";  // 8 bytes
inline constexpr std::size_t kHeaderSize = 512;
inline constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
inline constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// Allocation-table sectors named in the header itself; the rest in DIFAT sectors.
inline constexpr std::size_t kHeaderDifatSlots = 109;
inline constexpr std::size_t kEntrySize = 128;
inline constexpr std::size_t kMiniSectorSize = 64;
// Streams shorter than this live in the mini stream.
inline constexpr std::uint32_t kMiniCutoff = 4096;

inline constexpr std::size_t CeilDiv(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

}  // namespace core::workbook::compound
