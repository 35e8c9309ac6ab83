// A block of received or queued bytes: n data bytes followed by a zero byte,
// so a receiver may treat it as text. Exactly one owner at a time; a block
// handed through a message parameter is released by whoever received it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace serialport {

class TDataBlock {
 public:
  TDataBlock() = default;
  // Copies `size` bytes; throws std::bad_alloc like any allocation.
  TDataBlock(const void* data, std::size_t size);

  const std::uint8_t* Data() const { return bytes_.get(); }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  // Hands the bytes over as a raw pointer (for a message parameter); the
  // block is empty afterwards. Adopt takes such a pointer back.
  std::uint8_t* Release();
  static TDataBlock Adopt(std::uint8_t* bytes, std::size_t size);

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace serialport
