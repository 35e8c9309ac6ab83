// The skin-file unpacking of the first decoder, kept unchanged as the unpack
// benchmark's reference line: one byte per callback each way, the output
// grown by push_back, every match copied byte by byte through the ring. It
// shares only the Huffman tree and the position tables with the decoder in
// use, so the ratio of the two lines moves when the decoder's own loop,
// reading or writing gets slower or faster.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace unpack_bench {

// As skin::TSkinReader::Unpack: the 4-byte unpacked size, then the body
// decoded into dest. False when the size is absurd or the body runs out.
bool EarlierUnpack(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);

}  // namespace unpack_bench
