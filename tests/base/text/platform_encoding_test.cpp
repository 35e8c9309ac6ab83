// The table-driven conversions against the platform's own code page 936 and
// UTF-8 converters, over every input that matters.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/text/encoding.h"

namespace base::text {
namespace {

std::u16string PlatformDecode(UINT codePage, const std::string& bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return std::u16string(out.begin(), out.end());
}

std::string PlatformEncode936(const std::u16string& text) {
  const std::wstring wide(text.begin(), text.end());
  const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Where a lead byte and the byte after it make no character, the platform
// gives one '?' for both and so loses the second byte; the decoder gives '?'
// for the lead byte and reads the second one again on its own, as the
// platform reads that byte alone.
TEST(PlatformGbk, DecodesEverySingleByteAndPairLikeThePlatform) {
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    ASSERT_EQ(FromGbk(s), PlatformDecode(936, s)) << "byte " << b;
  }
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const std::string s{static_cast<char>(lead), static_cast<char>(trail), 'x'};
      const std::u16string platform = PlatformDecode(936, s);
      if (platform[0] != u'?') {
        ++pairs;
        ASSERT_EQ(FromGbk(s), platform) << std::hex << lead << " " << trail;
      } else {
        const std::u16string rest = PlatformDecode(936, s.substr(1));
        ASSERT_EQ(FromGbk(s), u"?" + rest) << std::hex << lead << " " << trail;
      }
    }
  }
  EXPECT_EQ(pairs, 126 * 190);  // every lead byte with every trail byte 0x40-0xFE but 0x7F
}

TEST(PlatformGbk, EncodesEveryBasicPlaneCharacterLikeThePlatformWithoutBestFit) {
  for (int c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u16string s(1, static_cast<char16_t>(c));
    ASSERT_EQ(ToGbk(s), PlatformEncode936(s)) << std::hex << c;
  }
}

TEST(PlatformUtf8, AgreesOnWellFormedAndIllFormedText) {
  // Overlong, surrogate and out-of-range forms are left out: there the decoder
  // follows the Unicode recommendation of one U+FFFD per maximal ill-formed
  // part, where implementations of the platform differ.
  const char* cases[] = {
      "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBF",
      "\x80", "\xC0\xAF", "\xE4\xB8" "A", "\xF0\x9F\x98", "\xFF" "b", "a\xC3",
  };
  for (const char* bytes : cases) EXPECT_EQ(FromUtf8(bytes), PlatformDecode(CP_UTF8, bytes)) << bytes;
}

}  // namespace
}  // namespace base::text
