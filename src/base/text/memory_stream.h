// TMemoryStream: a growable block of bytes with a read/write position, in the
// manner of the class library's memory stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace base::text {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TMemoryStream {
 public:
  std::int64_t Size() const { return static_cast<std::int64_t>(data_.size()); }
  // Growing fills with zero bytes; the position is kept but never past the end.
  void SetSize(std::int64_t size);
  std::int64_t Position() const { return position_; }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  // The position may be set past the end (a later write fills the gap with
  // zeros) but not before the start: throws std::out_of_range.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);

  // Reads up to count bytes from the position; returns how many were read.
  std::int64_t Read(void* buffer, std::int64_t count);
  // Reads exactly count bytes or throws std::runtime_error (nothing read then).
  void ReadBuffer(void* buffer, std::int64_t count);
  std::int64_t Write(const void* buffer, std::int64_t count);

  // Copies count bytes from source's position, or all of source from its
  // start when count is 0 (as the class library does). Throws
  // std::runtime_error when source holds fewer.
  std::int64_t CopyFrom(TMemoryStream& source, std::int64_t count);

  const std::uint8_t* Memory() const { return data_.data(); }
  std::uint8_t* Memory() { return data_.data(); }
  std::string Bytes() const { return std::string(data_.begin(), data_.end()); }
  void Clear();

  // Throws std::runtime_error when the file cannot be read or written.
  void LoadFromFile(const std::filesystem::path& file);
  void SaveToFile(const std::filesystem::path& file) const;

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t position_ = 0;
};

}  // namespace base::text
