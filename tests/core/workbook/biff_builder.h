// Workbook streams put together record by record, for tests that need a
// record no writer of ours makes, or a damaged one.
#pragma once

#include <cstdint>
#include <string>

namespace core::workbook::test {

inline std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
inline std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
inline std::string Record(unsigned type, const std::string& body) {
  return U16(type) + U16(unsigned(body.size())) + body;
}
// A BIFF8 BOF of the given substream kind (0x0005 globals, 0x0010 sheet).
inline std::string Bof(unsigned kind) { return Record(0x0809, U16(0x0600) + U16(kind) + std::string(12, '\0')); }

}  // namespace core::workbook::test
