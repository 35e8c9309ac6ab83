// Constants of the LZHUF code used by skin files: an LZSS ring of 4096 bytes
// whose literals and match lengths are coded with an adaptive Huffman tree.
#pragma once

#include <cstdint>

namespace skin::lzh {

inline constexpr int N = 4096;          // ring buffer size
inline constexpr int F = 60;            // longest match
inline constexpr int THRESHOLD = 2;     // matches are at least THRESHOLD + 1 bytes
inline constexpr int N_CHAR = 256 - THRESHOLD + F;  // 314 symbols
inline constexpr int T = N_CHAR * 2 - 1;            // 627 tree nodes
inline constexpr int R = T - 1;                     // root node
inline constexpr int MAX_FREQ = 0x8000;             // root frequency that forces a rebuild
inline constexpr std::uint8_t kBlank = 0x20;        // fill of the ring's first N - F bytes
inline constexpr int kStartPosition = N - F;        // first write position in the ring

// Symbols 256..313 stand for match lengths 3..60.
inline constexpr int kFirstMatchSymbol = 256;
inline constexpr int kMatchLengthBias = 253;  // length = symbol - 253

}  // namespace skin::lzh
