// The first decoder's loop, unchanged: bits read one byte per callback, every
// unpacked byte handed to the write callback on its own, matches copied byte
// by byte through the ring. Kept in a file of its own so that, as in the
// program it came from, the callbacks are calls the compiler cannot inline.
#pragma once

#include <cstdint>

#include "skin/lzh/lzh.h"

namespace unpack_bench {

void EarlierDecode(std::int64_t outSize, skin::TLZHWrite write, void* writeContext, skin::TLZHRead read,
                   void* readContext);

}  // namespace unpack_bench
