// Little-endian fields appended to a byte string, for the file writers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace core::workbook {

// Only the low 8 bits are kept, so 0x1234 appends 0x34.
inline void Put8(std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); }
inline void Put16(std::string& out, unsigned v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.append(b, 2);
}
inline void Put32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.append(b, 4);
}
// The bits are split by value, low 32 bits first, so the eight bytes come out little-endian
// whatever the host's byte order.
inline void PutDouble(std::string& out, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put32(out, static_cast<std::uint32_t>(bits));
  Put32(out, static_cast<std::uint32_t>(bits >> 32));
}
// Overwrites bytes instead of appending them, so the four bytes from `at` must already be in
// `out`.
inline void Set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace core::workbook
