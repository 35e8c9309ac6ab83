// Position code tables: indexed by the first 8 bits of a position code,
// d_code gives the upper six bits of the position and d_len the total number
// of bits of the code (prefix included). The encoder's view of the same code
// (prefix bits per upper-six-bit value) is p_code/p_len.
#pragma once

#include <array>
#include <cstdint>

namespace skin::lzh {

extern const std::array<std::uint8_t, 256> d_code;
extern const std::array<std::uint8_t, 256> d_len;
// p_code[u] holds the prefix of upper value u left-aligned in 8 bits; p_len[u]
// is its length in bits (3..8).
extern const std::array<std::uint8_t, 64> p_code;
extern const std::array<std::uint8_t, 64> p_len;

}  // namespace skin::lzh
