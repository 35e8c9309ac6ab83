#include "base/text/encoding.h"
#include "base/text/wide.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace base::text {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(Gbk, ChineseTextRoundTripsThroughKnownBytes) {
  const std::u16string text = u"短信平台：中文，ABC 123";
  const std::string bytes = ToGbk(text);
  EXPECT_EQ(bytes.substr(0, 4), Bytes({0xB6, 0xCC, 0xD0, 0xC5}));  // 短信
  EXPECT_EQ(bytes.substr(8, 2), Bytes({0xA3, 0xBA}));              // full-width colon
  EXPECT_EQ(FromGbk(bytes), text);
}

TEST(Gbk, EveryDoubleByteCodeRoundTrips) {
  // Every lead/trail pair is a character in code page 936 (the user areas
  // included), and the encoder gives back exactly the pair.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string pair = Bytes({lead, trail});
      const std::u16string c = FromGbk(pair);
      ASSERT_EQ(c.size(), 1u) << std::hex << lead << trail;
      ASSERT_NE(c[0], u'?') << std::hex << lead << trail;
      ASSERT_EQ(ToGbk(c), pair) << std::hex << lead << trail;
    }
  }
}

TEST(Gbk, SingleBytesAndPrivateUseAreasAsThePlatformMapsThem) {
  struct Case {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"A=1\r\n", u"A=1\r\n"},
      {Bytes({0x80}), u"\u20AC"},          // euro sign
      {Bytes({0xFF}), u"\uF8F5"},          // the last byte has a private-use character
      {Bytes({0xAA, 0xA1}), u"\uE000"},    // first user-defined area
      {Bytes({0xF8, 0xA1}), u"\uE234"},    // second user-defined area
      {Bytes({0xA1, 0x40}), u"\uE4C6"},    // third user-defined area
      {Bytes({0xA7, 0xA0}), u"\uE765"},
      {Bytes({0xA2, 0xAB}), u"\uE766"},    // first hole of the standard
      {Bytes({0xFE, 0xA0}), u"\uE864"},    // a later hole
      {Bytes({0xA2, 0xE3}), u"\uE76C"},    // not the euro sign (that is 0x80)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromGbk(c.bytes), c.text);
    EXPECT_EQ(ToGbk(c.text), c.bytes);
  }
}

// A lead byte that makes no character with the byte after it gives '?', and
// that byte is read again on its own: nothing after a bad byte is lost.
TEST(Gbk, MalformedInputBecomesQuestionMarksAndLosesNoFollowingByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"lead byte cut off at the end", Bytes({'a', 0xD6}), u"a?"},
      {"lead byte at the end after a character", Bytes({0xD6, 0xD0, 0x81}), u"中?"},
      {"a digit after the last lead byte", "138" + Bytes({0xFE}) + "9", u"138?9"},
      {"a digit after the first lead byte", Bytes({0x81, '0', 'b'}), u"?0b"},
      {"the byte just below the trail bytes", Bytes({0x81, 0x3F}), u"??"},
      {"DEL inside the trail range", Bytes({0x81, 0x7F, 'b'}), u"?\x7F" u"b"},
      {"a line end after a lead byte", Bytes({0xB6, '\r', '\n'}), u"?\r\n"},
      {"a NUL after a lead byte", Bytes({0x81, 0x00, 'c'}), std::u16string(u"?\0c", 3)},
      {"0xFF, a character of its own, after a lead byte", Bytes({0xFE, 0xFF, 'A'}), u"?\uF8F5A"},
      {"a lead byte, then a whole pair", Bytes({0xFE, '9', 0xD6, 0xD0}), u"?9中"},
      {"two bad lead bytes in a row", Bytes({0x81, 0x30, 0x82, 0x31}), u"?0?1"},
      {"a NUL alone", std::string("\0x", 2), std::u16string(u"\0x", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(FromGbk(c.bytes), c.text) << c.name;
}

TEST(Gbk, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
  EXPECT_EQ(ToGbk(u"a\u00B2b"), "a?b");        // no look-alike '2'
  EXPECT_EQ(ToGbk(u"x\U0001F600y"), "x?y");    // a surrogate pair is one character
  EXPECT_EQ(ToGbk(std::u16string(u"\xD800z")), "?z");  // unpaired surrogate
  EXPECT_EQ(ToGbk(u"\u0080"), "?");
}

TEST(Gbk, ConversionIgnoresTheProcessLocale) {
  const std::u16string text = u"中文短信";
  const std::string expected = ToGbk(text);
#ifdef _WIN32
  _putenv_s("LANG", "C");
#else
  setenv("LANG", "C", 1);
#endif
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(ToGbk(text), expected);
  EXPECT_EQ(FromGbk(expected), text);
  std::setlocale(LC_ALL, "");
}

TEST(Utf8, WellFormedTextRoundTrips) {
  const std::u16string text = u"Aé中\U0001F600";
  const std::string bytes = ToUtf8(text);
  EXPECT_EQ(bytes, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8(bytes), text);
}

TEST(Utf8, IllFormedInputGivesOneReplacementPerMaximalPart) {
  struct Case {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"\x80", u"\uFFFD"},                              // lone continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                   // overlong: C0 is never a lead
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},         // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},         // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE4\xB8" "A", u"\uFFFDA"},                     // truncated, then ASCII survives
      {"\xF0\x9F\x98", u"\uFFFD"},                      // truncated at the end
      {"\xFF" "b", u"\uFFFDb"},
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.text);
}

TEST(Utf8, UnpairedSurrogatesAreWrittenAsReplacement) {
  EXPECT_EQ(ToUtf8(std::u16string(u"a\xDC00" u"b")), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToUtf8(std::u16string(u"\xD83D")), "\xEF\xBF\xBD");
}

TEST(TextFile, AByteOrderMarkChoosesTheEncodingAndEverythingElseIsGbk) {
  // "号" is BA C5 in GBK, E5 8F B7 in UTF-8 and U+53F7 in UTF-16.
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } const cases[] = {
      {"no mark: GBK", Bytes({0xBA, 0xC5}) + "13800000001\r\n", u"号13800000001\r\n"},
      {"UTF-8 mark", Bytes({0xEF, 0xBB, 0xBF}) + "13800000001\r\n" + Bytes({0xE5, 0x8F, 0xB7}),
       u"13800000001\r\n号"},
      {"UTF-16 little-endian mark", Bytes({0xFF, 0xFE, '1', 0, '3', 0, '\r', 0, '\n', 0, 0xF7, 0x53}), u"13\r\n号"},
      {"UTF-16 big-endian mark", Bytes({0xFE, 0xFF, 0, '1', 0, '3', 0x53, 0xF7}), u"13号"},
      {"a pair beyond the basic plane", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), u"\U0001F600"},
      {"an unpaired surrogate", Bytes({0xFF, 0xFE, 0x3D, 0xD8, '1', 0}), u"\uFFFD" u"1"},
      {"a lone low surrogate", Bytes({0xFE, 0xFF, 0xDE, 0x00}), u"\uFFFD"},
      {"an odd last byte", Bytes({0xFF, 0xFE, '1', 0, '3'}), u"1\uFFFD"},
      {"only a mark", Bytes({0xEF, 0xBB, 0xBF}), u""},
      {"nothing", "", u""},
      // UTF-8 without its mark is read as GBK: the default stays.
      {"UTF-8 without a mark", Bytes({0xE5, 0x8F, 0xB7}), FromGbk(Bytes({0xE5, 0x8F, 0xB7}))},
      {"half a mark", Bytes({0xEF, 0xBB}) + "1", FromGbk(Bytes({0xEF, 0xBB})) + u"1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FromTextFile(c.bytes), c.text) << c.name;
  EXPECT_NE(FromGbk(Bytes({0xE5, 0x8F, 0xB7})), u"号");
}

TEST(Wide, RoundTripsIncludingCharactersBeyondTheBasicPlane) {
  const std::u16string text = u"中\U0001F600z";
  const std::wstring wide = ToWide(text);
  EXPECT_EQ(wide, L"中\U0001F600z");
  EXPECT_EQ(FromWide(wide), text);
}

TEST(Wide, UnpairedSurrogateIsReplacedWhereWideIsNotUtf16) {
  const std::u16string lone(u"\xD800" u"a");
  if constexpr (sizeof(wchar_t) == 2) {
    EXPECT_EQ(FromWide(ToWide(lone)), lone);  // identity on Windows
  } else {
    EXPECT_EQ(ToWide(lone), L"\uFFFDa");
    EXPECT_EQ(FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), u"\uFFFD");
  }
}

TEST(Wide, Utf8AndWideMeetWithoutLoss) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"TEdit", L"TEdit"},
      {"\xE5\x8F\xB7\xE7\xA0\x81", L"号码"},
      {"a\xF0\x9F\x98\x80", L"a\U0001F600"},
      {"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;
  }
  // Bad UTF-8 is replaced, never dropped.
  EXPECT_EQ(WideFromUtf8("x\xFFy"), L"x\uFFFDy");
}

}  // namespace
}  // namespace base::text
