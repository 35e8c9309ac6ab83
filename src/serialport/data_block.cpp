/*
 * Owns a zero-terminated copy of bytes and passes it through raw pointers.
 */
#include "serialport/data_block.h"

#include <cstring>

namespace serialport {

TDataBlock::TDataBlock(const void* data, std::size_t size)
    : bytes_(new std::uint8_t[size + 1]()), size_(size) {
  if (size) std::memcpy(bytes_.get(), data, size);
}

std::uint8_t* TDataBlock::Release() {
  size_ = 0;
  return bytes_.release();
}

TDataBlock TDataBlock::Adopt(std::uint8_t* bytes, std::size_t size) {
  TDataBlock block;
  block.bytes_.reset(bytes);
  block.size_ = bytes ? size : 0;
  return block;
}

}  // namespace serialport
