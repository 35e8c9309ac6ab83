/*
 * Converts between UTF-8, UTF-16 and wchar_t strings by way of code points, and turns anything
 * ill-formed into U+FFFD instead of failing. FromUtf8 checks each lead byte against InfoOf's
 * allowed range for the first continuation byte and emits UTF-16 through AppendUtf16. ToUtf8 and
 * the 32-bit path of ToWide read code points with NextUtf16.
 */
#include "base/text/encoding.h"

namespace base::text {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Callers pass only non-surrogate values up to kMaxCodePoint. Example: U+1F600 less 0x10000 is
// 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Reads one code point from UTF-16 at text[i], advancing i; unpaired
// surrogates read as U+FFFD.
char32_t NextUtf16(std::u16string_view text, size_t& i) {
  const char32_t c = text[i++];
  if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
    // Reversing the example: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return IsSurrogate(c) ? kReplacement : c;
}

// The range the first continuation byte may take after a given lead byte;
// the ranges exclude overlong forms, surrogates and values past U+10FFFF.
struct LeadInfo {
  // Zero marks a byte that cannot start a sequence.
  int continuations;
  unsigned char low, high;
};

LeadInfo InfoOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  // Stray continuation bytes 80 to BF, C0, C1 and F5 to FF all land here.
  return {0, 0, 0};
}

}  // namespace

std::u16string FromUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) {
      out.push_back(lead);
      continue;
    }
    const LeadInfo info = InfoOf(lead);
    if (info.continuations == 0) {
      out.push_back(kReplacement);
      continue;
    }
    // Keeps the lead's payload bits: 0x1F with one continuation, 0x0F with two and 0x07 with
    // three. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> info.continuations);
    bool complete = true;
    for (int k = 0; k < info.continuations; ++k) {
      const unsigned char low = k == 0 ? info.low : 0x80;
      const unsigned char high = k == 0 ? info.high : 0xBF;
      if (i >= bytes.size()) {
        complete = false;
        break;
      }
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b < low || b > high) {
        complete = false;  // the offending byte starts the next sequence
        break;
      }
      c = (c << 6) | (b & 0x3F);
      ++i;
    }
    if (complete) {
      AppendUtf16(out, c);
    } else {
      // A cut-short sequence yields one U+FFFD. E0 9F BF gives three, since 9F is outside E0's
      // range and 9F and BF are then each read as bad leads.
      out.push_back(kReplacement);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  // Each UTF-16 unit yields at most three bytes, and a pair of units yields four.
  out.reserve(text.size() * 3);
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = NextUtf16(text, i);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring ToWide(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  // With a 16-bit wchar_t the units are copied as they are, unpaired surrogates included.
  // Otherwise each code point becomes one wchar_t, and unpaired surrogates become U+FFFD.
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    for (char16_t c : text) out.push_back(static_cast<wchar_t>(c));
  } else {
    size_t i = 0;
    while (i < text.size()) out.push_back(static_cast<wchar_t>(NextUtf16(text, i)));
  }
  return out;
}

std::u16string FromWide(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    for (wchar_t c : text) out.push_back(static_cast<char16_t>(c));
  } else {
    for (wchar_t w : text) {
      const auto c = static_cast<char32_t>(w);
      // Values above kMaxCodePoint or in the surrogate range become U+FFFD; others above 0xFFFF
      // are split into pairs.
      AppendUtf16(out, c > kMaxCodePoint || IsSurrogate(c) ? char32_t{kReplacement} : c);
    }
  }
  return out;
}

}  // namespace base::text
