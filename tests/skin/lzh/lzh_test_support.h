// Decoding into a vector through the decoder's byte callbacks.
#pragma once

#include <cstdint>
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

}  // namespace skin::test
