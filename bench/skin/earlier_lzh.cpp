/*
 * Decodes an adaptive-Huffman LZ stream the plain way: TBitInput pulls bits from the read callback
 * one byte at a time, DecodeSymbol walks and then updates the Huffman tree for each symbol, and
 * EarlierDecode either emits a literal or copies a match from the ring of the last N bytes,
 * writing every output byte through its own callback call.
 */
#include "earlier_lzh.h"

#include <memory>

#include "skin/lzh/huff_tree.h"
#include "skin/lzh/lzh_constants.h"
#include "skin/lzh/lzh_tables.h"

namespace unpack_bench {
namespace {

using namespace skin::lzh;

// getbuf_ holds getlen_ unread bits aligned to its top bit; Fill tops it up to at least 9 bits
// before each read, and a read that yields no byte counts as a zero byte.
class TBitInput {
 public:
  TBitInput(skin::TLZHRead read, void* context) : read_(read), context_(context) {}

  int NextBit() {
    Fill();
    const int bit = getbuf_ >> 15;
    getbuf_ = static_cast<std::uint16_t>(getbuf_ << 1);
    --getlen_;
    return bit;
  }

  int NextByte() {
    Fill();
    const int byte = getbuf_ >> 8;
    getbuf_ = static_cast<std::uint16_t>(getbuf_ << 8);
    getlen_ = static_cast<std::uint8_t>(getlen_ - 8);
    return byte;
  }

 private:
  void Fill() {
    while (getlen_ <= 8) {
      std::uint8_t b = 0;
      std::uint16_t done = 0;
      read_(context_, &b, 1, done);
      if (done == 0) b = 0;
      // The new byte goes just below the bits already held: with 3 held, it is shifted left by 5
      // into bits 12 to 5.
      getbuf_ = static_cast<std::uint16_t>(getbuf_ | (b << (8 - getlen_)));
      getlen_ = static_cast<std::uint8_t>(getlen_ + 8);
    }
  }

  skin::TLZHRead read_;
  void* context_;
  std::uint16_t getbuf_ = 0;
  std::uint8_t getlen_ = 0;
};

struct TWorkTables {
  std::uint8_t text_buf[N + F - 1];
  THuffTree tree;
};

int DecodeSymbol(TBitInput& in, THuffTree& tree) {
  int c = tree.Son(R);
  while (c < T) c = tree.Son(c + in.NextBit());
  const int symbol = c - T;
  tree.Update(symbol);
  return symbol;
}

int DecodePosition(TBitInput& in) {
  int i = in.NextByte();
  const int upper = d_code[static_cast<std::size_t>(i)] << 6;
  for (int extra = d_len[static_cast<std::size_t>(i)] - 2; extra > 0; --extra) {
    i = (i << 1) + in.NextBit();
  }
  return upper | (i & 0x3F);
}

void Emit(skin::TLZHWrite write, void* context, std::uint8_t byte) {
  std::uint16_t done = 0;
  write(context, &byte, 1, done);
}

}  // namespace

void EarlierDecode(std::int64_t outSize, skin::TLZHWrite write, void* writeContext, skin::TLZHRead read,
            void* readContext) {
  const auto tables = std::make_unique<TWorkTables>();
  std::uint8_t* ring = tables->text_buf;
  for (int i = 0; i < N + F - 1; ++i) ring[i] = i < kStartPosition ? kBlank : 0;
  THuffTree& tree = tables->tree;

  TBitInput in(read, readContext);
  int r = kStartPosition;
  std::int64_t count = 0;
  while (count < outSize) {
    const int c = DecodeSymbol(in, tree);
    if (c < kFirstMatchSymbol) {
      const auto byte = static_cast<std::uint8_t>(c);
      Emit(write, writeContext, byte);
      ring[r] = byte;
      r = (r + 1) & (N - 1);
      ++count;
    } else {
      const int i = (r - DecodePosition(in) - 1) & (N - 1);
      const int length = c - kMatchLengthBias;
      // A match is not cut at outSize, so count can pass it; EarlierUnpack trims the output
      // afterwards.
      for (int k = 0; k < length; ++k) {
        const std::uint8_t byte = ring[(i + k) & (N - 1)];
        Emit(write, writeContext, byte);
        ring[r] = byte;
        r = (r + 1) & (N - 1);
        ++count;
      }
    }
  }
}

}  // namespace unpack_bench
