// Builds BMP file images byte by byte, so tests can make exactly the header
// they need, broken ones included.
#pragma once

#include <cstdint>
#include <vector>

namespace ui::testing {

struct BmpSpec {
  std::int32_t Width = 2;
  std::int32_t Height = 2;  // negative: rows top first
  std::uint16_t BitCount = 24;
  std::uint32_t Compression = 0;
  std::uint32_t InfoHeaderSize = 40;
  std::uint32_t ColorsUsed = 0;
  // Entries actually written to the colour table (B, G, R, 0 each).
  std::vector<std::uint32_t> Palette;
  bool Masks = false;  // three 16-bit 5-6-5 masks after a 40-byte header
  std::uint8_t Fill = 0x80;  // every pixel byte
};

inline void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
  const std::uint32_t height = static_cast<std::uint32_t>(s.Height < 0 ? -s.Height : s.Height);
  const std::uint32_t stride = ((static_cast<std::uint32_t>(s.Width) * s.BitCount + 31) / 32) * 4;
  const std::uint32_t table = static_cast<std::uint32_t>(s.Palette.size()) * 4 + (s.Masks ? 12 : 0);
  const std::uint32_t offBits = 14 + s.InfoHeaderSize + table;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, offBits + stride * height, 4);
  PutLe(out, 0, 4);
  PutLe(out, offBits, 4);
  PutLe(out, s.InfoHeaderSize, 4);
  PutLe(out, static_cast<std::uint32_t>(s.Width), 4);
  PutLe(out, static_cast<std::uint32_t>(s.Height), 4);
  PutLe(out, 1, 2);
  PutLe(out, s.BitCount, 2);
  PutLe(out, s.Compression, 4);
  PutLe(out, stride * height, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, s.ColorsUsed, 4);
  PutLe(out, 0, 4);
  out.resize(14 + s.InfoHeaderSize, 0);
  for (std::uint32_t c : s.Palette) PutLe(out, c, 4);
  if (s.Masks) {
    PutLe(out, 0xF800, 4);
    PutLe(out, 0x07E0, 4);
    PutLe(out, 0x001F, 4);
  }
  out.resize(out.size() + static_cast<size_t>(stride) * height, s.Fill);
  return out;
}

inline void SetLe32(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace ui::testing
