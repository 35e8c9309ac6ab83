// The decoding loop of TLZH, written once over where the bytes come from and
// where they go. The callback form of TLZH and its buffer form are two
// instantiations: in the buffer form the per-byte reads and writes are plain
// loads and stores the compiler sees through.
//
// Source: std::uint8_t Next() gives the next packed byte, 0 once exhausted.
// Sink: void Put(std::uint8_t) takes one unpacked byte; void
// PutBlock(const std::uint8_t*, int) takes the bytes of a match at once.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "skin/lzh/huff_tree.h"
#include "skin/lzh/lzh.h"
#include "skin/lzh/lzh_constants.h"
#include "skin/lzh/lzh_tables.h"

namespace skin::lzh {

// Bit input as LZHUF reads it: a 16-bit buffer refilled a byte at a time
// whenever eight or fewer bits are left.
template <typename Source>
class TBitInput {
 public:
  explicit TBitInput(Source& source) : source_(source) {}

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
      const std::uint8_t b = source_.Next();
      getbuf_ = static_cast<std::uint16_t>(getbuf_ | (b << (8 - getlen_)));
      getlen_ = static_cast<std::uint8_t>(getlen_ + 8);
    }
  }

  Source& source_;
  std::uint16_t getbuf_ = 0;
  std::uint8_t getlen_ = 0;
};

struct TWorkTables {
  // N + F - 1 bytes as the classic layout has it; the decoder only ever
  // addresses the first N. Blanks first, zeros beyond the blank area.
  std::uint8_t text_buf[N + F - 1];
  THuffTree tree;
};

inline std::unique_ptr<TWorkTables> MakeWorkTables() {
  std::unique_ptr<TWorkTables> tables;
  try {
    tables = std::make_unique<TWorkTables>();
  } catch (const std::bad_alloc&) {
    throw ElzhException("LZH : Cannot get memory for dictionary tables");
  }
  for (int i = 0; i < N + F - 1; ++i) tables->text_buf[i] = i < kStartPosition ? kBlank : 0;
  return tables;
}

template <typename Source>
int DecodeSymbol(TBitInput<Source>& in, THuffTree& tree) {
  int c = tree.Son(R);
  while (c < T) c = tree.Son(c + in.NextBit());
  const int symbol = c - T;
  tree.Update(symbol);
  return symbol;
}

template <typename Source>
int DecodePosition(TBitInput<Source>& in) {
  int i = in.NextByte();
  const int upper = d_code[static_cast<std::size_t>(i)] << 6;
  for (int extra = d_len[static_cast<std::size_t>(i)] - 2; extra > 0; --extra) {
    i = (i << 1) + in.NextBit();
  }
  return upper | (i & 0x3F);
}

// Produces at least outSize bytes into `sink` (a final match may add up to
// F - 1 more).
template <typename Source, typename Sink>
void DecodeCore(std::int64_t outSize, Source& source, Sink& sink) {
  const std::unique_ptr<TWorkTables> tables = MakeWorkTables();
  std::uint8_t* const ring = tables->text_buf;
  THuffTree& tree = tables->tree;
  TBitInput<Source> in(source);
  int r = kStartPosition;
  std::int64_t count = 0;
  while (count < outSize) {
    const int c = DecodeSymbol(in, tree);
    if (c < kFirstMatchSymbol) {
      const auto byte = static_cast<std::uint8_t>(c);
      sink.Put(byte);
      ring[r] = byte;
      r = (r + 1) & (N - 1);
      ++count;
    } else {
      const int i = (r - DecodePosition(in) - 1) & (N - 1);
      const int length = c - kMatchLengthBias;
      if (i + length <= N && r + length <= N) {
        // Neither end wraps: copied as blocks. A match that starts fewer
        // than `length` bytes back overlaps its own output and repeats its
        // first `distance` bytes, so those are laid down and then doubled.
        const std::uint8_t* from = ring + i;
        std::uint8_t* to = ring + r;
        const int distance = r - i;
        if (distance <= 0 || distance >= length) {
          std::memmove(to, from, static_cast<std::size_t>(length));
        } else {
          std::memcpy(to, from, static_cast<std::size_t>(distance));
          for (int done = distance; done < length;) {
            const int n = done < length - done ? done : length - done;
            std::memcpy(to + done, to, static_cast<std::size_t>(n));
            done += n;
          }
        }
        sink.PutBlock(to, length);
        r = (r + length) & (N - 1);
      } else {
        for (int k = 0; k < length; ++k) {
          const std::uint8_t byte = ring[(i + k) & (N - 1)];
          sink.Put(byte);
          ring[r] = byte;
          r = (r + 1) & (N - 1);
        }
      }
      count += length;
    }
  }
}

}  // namespace skin::lzh
