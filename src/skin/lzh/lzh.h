// TLZH: the LZHUF decoder that unpacks the body of a skin file. Input and
// output go through two callbacks, one byte at a time, so the decoder knows
// nothing about streams. DecodeBuffer is the same decoder over two buffers,
// for callers that hold the whole body in memory.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace skin {

class ElzhException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Done receives the number of bytes moved: fewer than Count means the source
// is exhausted. A callback may throw to abandon decoding; the decoder releases
// its tables and lets the exception through.
using TLZHRead = void (*)(void* context, std::uint8_t* buffer, std::uint16_t count,
                          std::uint16_t& done);
using TLZHWrite = void (*)(void* context, const std::uint8_t* buffer, std::uint16_t count,
                           std::uint16_t& done);

class TLZH {
 public:
  // Produces OutSize bytes through Write. The count is tested between
  // symbols only, so a final match may write up to 59 bytes more. Input that
  // ends early reads as zero bits. Throws ElzhException when the work tables
  // cannot be made.
  void Decode(std::int64_t outSize, TLZHWrite write, void* writeContext, TLZHRead read,
              void* readContext);

  // Room a final match may need past OutSize.
  static constexpr std::size_t kDecodeOverrun = 59;

  // The same decoding from `packed` into `out`, which must hold at least
  // OutSize + kDecodeOverrun bytes (std::invalid_argument otherwise). Input
  // that ends early reads as zero bits, but once more than maxMissing bytes
  // beyond its end would be needed decoding stops and the result is false.
  // Throws ElzhException as Decode does.
  static bool DecodeBuffer(std::span<const std::uint8_t> packed, std::int64_t outSize,
                           std::span<std::uint8_t> out, int maxMissing);
};

}  // namespace skin
