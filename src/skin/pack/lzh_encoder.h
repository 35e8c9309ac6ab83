// LZHUF encoding that the skin decoder (TLZH) reads back: same adaptive tree,
// same position code, and matches that only copy bytes the decoder already
// holds (the blank-filled start of its ring or bytes it has produced).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "skin/lzh/huff_tree.h"

namespace skin {

// Emits individual tokens; the tree is updated exactly as the decoder updates
// it. Tests use it to build streams with chosen matches.
class TLzhTokenWriter {
 public:
  void Literal(std::uint8_t byte);
  // length 3..60; distance 1..4096 counts back from the next output byte
  // (distance 1 repeats the last byte).
  void Match(int length, int distance);
  // Pads the last byte with zero bits and returns the stream.
  std::vector<std::uint8_t> Finish();

 private:
  void EncodeSymbol(int symbol);
  void PutBits(int count, std::uint32_t bits);  // the low `count` bits, MSB first

  lzh::THuffTree tree_;
  std::vector<std::uint8_t> out_;
  std::uint32_t putbuf_ = 0;
  int putlen_ = 0;
};

// One step of the LZSS parse: a literal byte (length 0) or a match.
struct TLzhToken {
  int length = 0;    // 0 for a literal, else 3..60
  int distance = 0;  // for a match: 1..4096 back from the next output byte
  std::uint8_t literal = 0;
};

// The parse the encoder codes: greedy longest matches over the decoder's
// initial ring (4036 blanks) and the data, never reaching further back than
// the blanks (the ring bytes beyond them hold nothing the decoder produced).
std::vector<TLzhToken> ParseLzhTokens(std::span<const std::uint8_t> data);

// The packed body for `data` (no size prefix).
std::vector<std::uint8_t> LzhEncode(std::span<const std::uint8_t> data);

// A whole skin file body: the 32-bit little-endian unpacked size, then the
// packed body.
std::vector<std::uint8_t> PackSkinFile(std::span<const std::uint8_t> unpacked);

}  // namespace skin
