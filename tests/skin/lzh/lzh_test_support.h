// Decoding into a vector through the decoder's byte callbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "skin/lzh/lzh.h"

namespace skin::test {

struct TByteSource {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  int calls = 0;
};

inline void ReadSource(void* context, std::uint8_t* buffer, std::uint16_t count, std::uint16_t& done) {
  auto& s = *static_cast<TByteSource*>(context);
  ++s.calls;
  done = 0;
  while (done < count && s.position < s.bytes.size()) buffer[done++] = s.bytes[s.position++];
}

inline void WriteSink(void* context, const std::uint8_t* buffer, std::uint16_t count,
                      std::uint16_t& done) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  out.insert(out.end(), buffer, buffer + count);
  done = count;
}

inline std::vector<std::uint8_t> Decode(std::span<const std::uint8_t> packed, std::int64_t outSize,
                                        TByteSource* sourceOut = nullptr) {
  TByteSource source{packed};
  std::vector<std::uint8_t> out;
  TLZH().Decode(outSize, WriteSink, &out, ReadSource, &source);
  if (sourceOut != nullptr) *sourceOut = source;
  return out;
}

// The buffer form: returns the bytes written (OutSize plus what a final
// match adds), or nothing when it gave up on input running out.
inline std::optional<std::vector<std::uint8_t>> DecodeBuffer(std::span<const std::uint8_t> packed,
                                                             std::int64_t outSize, int maxMissing = 1 << 30) {
  // Marked room past what may be written shows how far the decoder wrote.
  constexpr std::uint8_t kUnwritten = 0xA5;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outSize) + TLZH::kDecodeOverrun, kUnwritten);
  if (!TLZH::DecodeBuffer(packed, outSize, out, maxMissing)) return std::nullopt;
  return out;
}

}  // namespace skin::test
