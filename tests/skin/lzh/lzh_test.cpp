#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "skin/lzh/lzh_test_support.h"
#include "skin/lzh/lzh_constants.h"
#include "skin/lzh/lzh_tables.h"
#include "skin/pack/lzh_encoder.h"

namespace skin {
namespace {

using test::Decode;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> dist(0, alphabet - 1);
  std::vector<std::uint8_t> out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(dist(rng));
  return out;
}

// The position tables follow the rule of the published program: code groups
// of decreasing size and increasing length.
TEST(LzhTables, PositionCodeFollowsThePublishedRule) {
  struct Group {
    int firstIndex, lastIndex, firstCode, perCode, length;
  };
  const Group groups[] = {{0, 31, 0, 32, 3},     {32, 79, 1, 16, 4},  {80, 143, 4, 8, 5},
                          {144, 191, 12, 4, 6}, {192, 239, 24, 2, 7}, {240, 255, 48, 1, 8}};
  for (const Group& g : groups) {
    for (int i = g.firstIndex; i <= g.lastIndex; ++i) {
      EXPECT_EQ(lzh::d_code[i], g.firstCode + (i - g.firstIndex) / g.perCode) << "index " << i;
      EXPECT_EQ(lzh::d_len[i], g.length) << "index " << i;
    }
  }
  // The encoder's prefixes are the first index of each code, left-aligned.
  for (int u = 0; u < 64; ++u) {
    const int i = lzh::p_code[u];
    EXPECT_EQ(lzh::d_code[i], u);
    EXPECT_EQ(lzh::p_len[u], lzh::d_len[i]);
    if (i > 0) {
      EXPECT_NE(lzh::d_code[i - 1], u);
    }
  }
}

struct RoundTripCase {
  const char* name;
  std::vector<std::uint8_t> data;
};

std::vector<RoundTripCase> RoundTripCases() {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text += "[Buttons]\r\nBitmap=button" + std::to_string(i % 7) + ".bmp\r\nLeftWidth=4\r\n";
  }
  std::vector<std::uint8_t> runs;
  for (int r = 0; r < 64; ++r) runs.insert(runs.end(), 1000 + r * 37, static_cast<std::uint8_t>(r * 5));
  std::vector<std::uint8_t> mixed = RandomBytes(20000, 7, 4);  // small alphabet: many matches
  const std::vector<std::uint8_t> random = RandomBytes(70000, 11);
  mixed.insert(mixed.end(), random.begin(), random.end());
  return {
      {"single byte", {0x41}},
      {"ini text", Bytes(text)},
      {"random bytes", RandomBytes(50000, 3)},
      {"long runs", runs},
      {"blanks and zeros", std::vector<std::uint8_t>(9000, 0x20)},
      {"leading zeros", std::vector<std::uint8_t>(5000, 0x00)},
      // Far more than 0x8000 symbols: the tree is rebuilt several times.
      {"many symbols", mixed},
  };
}

TEST(LzhRoundTrip, EncodedDataDecodesToItself) {
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> packed = LzhEncode(c.data);
    EXPECT_EQ(Decode(packed, static_cast<std::int64_t>(c.data.size())), c.data);
  }
}

TEST(LzhRoundTrip, BufferFormDecodesLikeTheCallbackForm) {
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> packed = LzhEncode(c.data);
    const auto out = test::DecodeBuffer(packed, static_cast<std::int64_t>(c.data.size()), 8);
    ASSERT_TRUE(out.has_value());
    EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), out->begin()));
  }
}

TEST(LzhRoundTrip, RepetitiveDataShrinks) {
  const std::vector<std::uint8_t> runs(100000, 0x55);
  EXPECT_LT(LzhEncode(runs).size(), runs.size() / 20);
}

// Matches reach back at most into the blank area the decoder fills itself;
// the ring bytes beyond it were never produced.
TEST(LzhEncoder, MatchesNeverReachBeyondTheBlankArea) {
  std::vector<std::uint8_t> data(300, 0x00);
  data.insert(data.end(), 300, 0x20);
  std::int64_t produced = 0;
  for (const TLzhToken& t : ParseLzhTokens(data)) {
    if (t.length > 0) {
      EXPECT_LE(t.distance, produced + lzh::kStartPosition);
      EXPECT_LE(t.distance, lzh::N);
      produced += t.length;
    } else {
      ++produced;
    }
  }
  EXPECT_EQ(produced, 600);
}

TEST(LzhDecode, OutSizeZeroReadsAndWritesNothing) {
  const std::vector<std::uint8_t> packed = LzhEncode(Bytes("abc"));
  test::TByteSource source;
  EXPECT_TRUE(Decode(packed, 0, &source).empty());
  EXPECT_EQ(source.calls, 0);
}

TEST(LzhDecode, MatchAtTheVeryStartCopiesBlanks) {
  TLzhTokenWriter writer;
  writer.Match(60, 1);           // the byte before the first write position
  writer.Match(10, lzh::kStartPosition);  // the first byte of the ring
  writer.Literal('x');
  const std::vector<std::uint8_t> packed = writer.Finish();
  std::vector<std::uint8_t> expected(70, 0x20);
  expected.push_back('x');
  EXPECT_EQ(Decode(packed, 71), expected);
}

TEST(LzhDecode, OverlappingMatchRepeatsFreshBytes) {
  TLzhTokenWriter writer;
  writer.Literal('a');
  writer.Literal('b');
  writer.Match(7, 2);
  EXPECT_EQ(Decode(writer.Finish(), 9), Bytes("ababababa"));
}

TEST(LzhDecode, FinalMatchIsWrittenWholePastOutSize) {
  TLzhTokenWriter writer;
  writer.Literal('z');
  writer.Match(60, 1);
  const std::vector<std::uint8_t> out = Decode(writer.Finish(), 5);
  EXPECT_EQ(out, std::vector<std::uint8_t>(61, 'z'));
}

TEST(LzhDecode, BufferFormWritesAFinalMatchWholeIntoItsRoom) {
  TLzhTokenWriter writer;
  writer.Literal('z');
  writer.Match(60, 1);
  const auto out = test::DecodeBuffer(writer.Finish(), 5);
  ASSERT_TRUE(out.has_value());
  // 61 bytes of 'z' and nothing beyond them.
  EXPECT_EQ(std::count(out->begin(), out->end(), 'z'), 61);
  EXPECT_TRUE(std::all_of(out->begin(), out->begin() + 61, [](std::uint8_t b) { return b == 'z'; }));
  EXPECT_EQ(out->size(), 5u + TLZH::kDecodeOverrun);
}

TEST(LzhDecode, BufferFormRefusesTooSmallAnOutput) {
  const std::vector<std::uint8_t> packed = LzhEncode(Bytes("abc"));
  std::vector<std::uint8_t> out(3 + TLZH::kDecodeOverrun - 1);
  EXPECT_THROW(TLZH::DecodeBuffer(packed, 3, out, 8), std::invalid_argument);
}

// Input running out reads as zero bits in both forms; the buffer form gives
// up once more than the allowed bytes past the end would be needed.
TEST(LzhDecode, BufferFormStopsWhenInputRunsOutTooFar) {
  const std::vector<std::uint8_t> data = RandomBytes(4000, 5);
  std::vector<std::uint8_t> packed = LzhEncode(data);
  EXPECT_TRUE(test::DecodeBuffer(packed, 4000, 2).has_value()) << "the look-ahead past the end is allowed";
  packed.resize(packed.size() / 2);
  EXPECT_FALSE(test::DecodeBuffer(packed, 4000, 8).has_value());
  const auto zeros = test::DecodeBuffer(packed, 4000);
  ASSERT_TRUE(zeros.has_value());
  EXPECT_TRUE(std::equal(zeros->begin(), zeros->begin() + 4000, Decode(packed, 4000).begin()));
}

TEST(LzhDecode, InputEndingEarlyReadsAsZeroBits) {
  const std::vector<std::uint8_t> data = RandomBytes(4000, 5);
  std::vector<std::uint8_t> packed = LzhEncode(data);
  packed.resize(packed.size() / 2);
  const std::vector<std::uint8_t> out = Decode(packed, 4000);
  ASSERT_GE(out.size(), 4000u);
  // What the remaining half held is lost, but the first part survives.
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 1000, out.begin()));
}

TEST(LzhTokenWriter, RefusesTokensTheCodeCannotCarry) {
  TLzhTokenWriter writer;
  EXPECT_THROW(writer.Match(2, 1), std::invalid_argument);
  EXPECT_THROW(writer.Match(61, 1), std::invalid_argument);
  EXPECT_THROW(writer.Match(3, 0), std::invalid_argument);
  EXPECT_THROW(writer.Match(3, 4097), std::invalid_argument);
}

// A callback may abandon decoding by throwing; the decoder lets it through.
TEST(LzhDecode, ExceptionFromCallbackPropagates) {
  struct Stop {};
  const auto failingRead = [](void*, std::uint8_t*, std::uint16_t, std::uint16_t&) { throw Stop{}; };
  std::vector<std::uint8_t> out;
  EXPECT_THROW(TLZH().Decode(10, test::WriteSink, &out, failingRead, nullptr), Stop);
}

}  // namespace
}  // namespace skin
