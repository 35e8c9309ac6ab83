/*
 * Keeps bytes in a vector with a separate 64-bit position that may lie past the end. Reads there
 * return nothing, while a write first grows the vector with zero bytes up to the position. Seek
 * and Write route their position arithmetic through CheckedAdd so it cannot overflow. CopyFrom
 * goes through ReadBuffer and Write, and the file methods replace or dump the whole block.
 */
#include "base/text/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/text/file_bytes.h"

namespace base::text {
namespace {

// Throws std::out_of_range instead of letting a + b wrap; for example a = max - 1 with b = 2 fails
// because a > max - 2.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b)) throw std::out_of_range("TMemoryStream: position overflow");
  return a + b;
}

}  // namespace

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw std::out_of_range("TMemoryStream: negative size");
  data_.resize(static_cast<size_t>(size));
  // Shrinking pulls the position back to the new end: size 4 with position 10 leaves position 4.
  position_ = std::min(position_, size);
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  // For example, on a 10-byte stream Seek(-3, soEnd) lands at 7, while Seek(-11, soEnd) throws.
  const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : Size();
  const std::int64_t target = CheckedAdd(base, offset);
  if (target < 0) throw std::out_of_range("TMemoryStream: seek before the start");
  position_ = target;
  return position_;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= Size()) return 0;
  const std::int64_t n = std::min(count, Size() - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void TMemoryStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count < 0 || count > Size() - position_) throw std::runtime_error("TMemoryStream: stream read error");
  Read(buffer, count);
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::int64_t end = CheckedAdd(position_, count);
  // Resizing to end value-initializes the new bytes, so a gap left by seeking past the end reads
  // back as zeros.
  if (end > Size()) data_.resize(static_cast<size_t>(end));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

std::int64_t TMemoryStream::CopyFrom(TMemoryStream& source, std::int64_t count) {
  // With count 0 the source is rewound first. A 10-byte stream at position 4 copying itself reads
  // all 10 bytes, writes them at 10, and ends with 20 bytes.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  if (count < 0 || count > source.Size() - source.Position()) {
    throw std::runtime_error("TMemoryStream: stream read error");
  }
  // Through a copy: source may be this stream.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(count));
  source.ReadBuffer(bytes.data(), count);
  return Write(bytes.data(), count);
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot open " + file.string());
  data_.assign(bytes->begin(), bytes->end());
  position_ = 0;
}

void TMemoryStream::SaveToFile(const std::filesystem::path& file) const {
  WriteFileBytes(file, std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()));
}

}  // namespace base::text
