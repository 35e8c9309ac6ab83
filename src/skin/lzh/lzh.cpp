/*
 * Adapts DecodeCore to two kinds of byte endpoints: callback wrappers for Decode and raw-buffer
 * wrappers for DecodeBuffer, each offering the Next, Put and PutBlock calls the core expects. In
 * the buffer form, reading past the packed input yields zeros until a limit is passed, then
 * TMissingLimit unwinds out of the core and becomes a false result.
 */
#include "skin/lzh/lzh.h"

#include <cstring>
#include <stdexcept>

#include "skin/lzh/lzh_decode_core.h"

namespace skin {

static_assert(TLZH::kDecodeOverrun == lzh::F - 1, "a final match writes at most F - 1 bytes past OutSize");

namespace {

// The callback form: one byte per call each way, as the contract says.
class TCallbackSource {
 public:
  TCallbackSource(TLZHRead read, void* context) : read_(read), context_(context) {}
  std::uint8_t Next() {
    std::uint8_t b = 0;
    std::uint16_t done = 0;
    read_(context_, &b, 1, done);
    // The count the callback reports is the only end-of-input signal; a short read gives a zero
    // byte.
    return done == 0 ? 0 : b;
  }

 private:
  TLZHRead read_;
  void* context_;
};

class TCallbackSink {
 public:
  TCallbackSink(TLZHWrite write, void* context) : write_(write), context_(context) {}
  void Put(std::uint8_t byte) {
    std::uint16_t done = 0;
    // The count reported back by the write callback is not examined.
    write_(context_, &byte, 1, done);
  }
  void PutBlock(const std::uint8_t* bytes, int count) {
    for (int k = 0; k < count; ++k) Put(bytes[k]);
  }

 private:
  TLZHWrite write_;
  void* context_;
};

struct TMissingLimit {};

class TBufferSource {
 public:
  TBufferSource(std::span<const std::uint8_t> bytes, int maxMissing)
      : next_(bytes.data()), end_(bytes.data() + bytes.size()), maxMissing_(maxMissing) {}
  std::uint8_t Next() {
    if (next_ != end_) return *next_++;
    // With maxMissing 2, two reads past the end give zeros and the third throws.
    if (++missing_ > maxMissing_) throw TMissingLimit{};
    return 0;
  }

 private:
  const std::uint8_t* next_;
  const std::uint8_t* end_;
  int maxMissing_;
  int missing_ = 0;
};

class TBufferSink {
 public:
  explicit TBufferSink(std::uint8_t* out) : out_(out) {}
  void Put(std::uint8_t byte) { *out_++ = byte; }
  void PutBlock(const std::uint8_t* bytes, int count) {
    std::memcpy(out_, bytes, static_cast<std::size_t>(count));
    out_ += count;
  }

 private:
  std::uint8_t* out_;
};

}  // namespace

void TLZH::Decode(std::int64_t outSize, TLZHWrite write, void* writeContext, TLZHRead read,
                  void* readContext) {
  TCallbackSource source(read, readContext);
  TCallbackSink sink(write, writeContext);
  lzh::DecodeCore(outSize, source, sink);
}

bool TLZH::DecodeBuffer(std::span<const std::uint8_t> packed, std::int64_t outSize,
                        std::span<std::uint8_t> out, int maxMissing) {
  if (outSize < 0) outSize = 0;
  // DecodeCore writes up to F - 1 bytes past outSize and TBufferSink does no bounds checks, so
  // this room is required before decoding starts.
  if (out.size() < static_cast<std::uint64_t>(outSize) + kDecodeOverrun) {
    throw std::invalid_argument("LZH : output buffer smaller than the unpacked size allows");
  }
  TBufferSource source(packed, maxMissing);
  TBufferSink sink(out.data());
  try {
    lzh::DecodeCore(outSize, source, sink);
  } catch (const TMissingLimit&) {
    return false;
  }
  return true;
}

}  // namespace skin
