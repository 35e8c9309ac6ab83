#include <array>
#include <cstdint>
#include <memory>

#include "base/text/encoding.h"
#include "base/text/gbk_table.h"

namespace base::text {
namespace {

using detail::kGbkDoubleByte;
using detail::kGbkFirstLead;
using detail::kGbkFirstTrail;
using detail::kGbkLeadCount;
using detail::kGbkTrailCount;

// The two single bytes above ASCII that are characters of their own.
constexpr unsigned char kEuroByte = 0x80;
constexpr char16_t kEuro = 0x20AC;
constexpr unsigned char kLastByte = 0xFF;
constexpr char16_t kLastByteChar = 0xF8F5;
constexpr char16_t kDefaultChar = u'?';

// The character of a lead and a trail byte; 0 when the pair is none (the
// second byte cannot trail the lead byte).
char16_t DecodePair(unsigned char lead, unsigned char trail) {
  const int column = trail - kGbkFirstTrail;
  if (column < 0 || column >= kGbkTrailCount) return 0;
  return kGbkDoubleByte[lead - kGbkFirstLead][column];
}

// Code of every UTF-16 unit: 0 = none, below 0x100 one byte, else lead << 8 | trail.
using EncodeTable = std::array<std::uint16_t, 0x10000>;

std::unique_ptr<EncodeTable> BuildEncodeTable() {
  auto table = std::make_unique<EncodeTable>();
  table->fill(0);
  for (int lead = 0; lead < kGbkLeadCount; ++lead) {
    for (int trail = 0; trail < kGbkTrailCount; ++trail) {
      const char16_t c = kGbkDoubleByte[lead][trail];
      if (c != 0) {
        (*table)[c] = static_cast<std::uint16_t>(((kGbkFirstLead + lead) << 8) | (kGbkFirstTrail + trail));
      }
    }
  }
  (*table)[kEuro] = kEuroByte;
  (*table)[kLastByteChar] = kLastByte;
  return table;
}

const EncodeTable& Encoder() {
  static const std::unique_ptr<EncodeTable> table = BuildEncodeTable();
  return *table;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string FromGbk(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
    } else if (b == kEuroByte) {
      out.push_back(kEuro);
    } else if (b == kLastByte) {
      out.push_back(kLastByteChar);
    } else if (const char16_t c = i + 1 < bytes.size() ? DecodePair(b, static_cast<unsigned char>(bytes[i + 1])) : 0;
               c != 0) {
      out.push_back(c);
      ++i;
    } else {
      // A lead byte cut off by the end, or followed by a byte that cannot
      // trail it: that byte is read again on its own, never lost.
      out.push_back(kDefaultChar);
    }
  }
  return out;
}

std::string ToGbk(std::u16string_view text) {
  const EncodeTable& table = Encoder();
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A surrogate pair is one character outside the code page: one '?'.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    const std::uint16_t code = table[c];
    if (code == 0) {
      out.push_back(static_cast<char>(kDefaultChar));
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return out;
}

}  // namespace base::text
