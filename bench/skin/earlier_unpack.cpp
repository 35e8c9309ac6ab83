/*
 * Runs the first decoder over a skin file's body: the 4-byte little-endian unpacked size is read
 * and checked, ReadBody feeds the body one byte per call, WriteDest appends each output byte to
 * dest, and running out of body ends the decode with an exception that EarlierUnpack catches.
 */
#include "earlier_unpack.h"

#include "earlier_lzh.h"
#include "skin/container/skin_reader.h"

namespace unpack_bench {
namespace {

struct TBodySource {
  std::span<const std::uint8_t> body;
  std::size_t position = 0;
  int missing = 0;
};

struct TBodyOverrun {};

void ReadBody(void* context, std::uint8_t* buffer, std::uint16_t count, std::uint16_t& done) {
  auto& source = *static_cast<TBodySource*>(context);
  done = 0;
  while (done < count) {
    if (source.position >= source.body.size()) {
      // A read past the end returns short, which the bit input takes as a zero byte, up to
      // kReadPastEndAllowance such reads; the next one throws to abandon the decode.
      if (++source.missing > skin::TSkinReader::kReadPastEndAllowance) throw TBodyOverrun{};
      return;
    }
    buffer[done++] = source.body[source.position++];
  }
}

void WriteDest(void* context, const std::uint8_t* buffer, std::uint16_t count, std::uint16_t& done) {
  auto& dest = *static_cast<std::vector<std::uint8_t>*>(context);
  if (count == 1) {
    dest.push_back(*buffer);
  } else {
    dest.insert(dest.end(), buffer, buffer + count);
  }
  done = count;
}

std::int32_t ReadInt32(const std::uint8_t* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(v);
}

constexpr std::int64_t kMaxExpansion = 64;

}  // namespace

bool EarlierUnpack(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest) {
  dest.clear();
  if (source.size() < 4) return false;
  const std::int64_t outSize = ReadInt32(source.data());
  const std::span<const std::uint8_t> body = source.subspan(4);
  if (outSize < 0 || outSize > skin::TSkinReader::kMaxUnpackedSize ||
      outSize > static_cast<std::int64_t>(body.size()) * kMaxExpansion + 64) {
    return false;
  }
  dest.reserve(static_cast<std::size_t>(outSize) + 64);
  TBodySource input{body};
  try {
    EarlierDecode(outSize, WriteDest, &dest, ReadBody, &input);
  } catch (const TBodyOverrun&) {
    dest.clear();
    return false;
  }
  // Drops the bytes a final match wrote past outSize.
  dest.resize(static_cast<std::size_t>(outSize));
  return true;
}

}  // namespace unpack_bench
