// Streams written by an independent encoder of the classic scheme (see
// fixtures/README.md). Our own encoder shares the tree code with the
// decoder, so a round trip cannot show a fault in the tree update or
// rebuild; these streams can.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "skin/lzh/lzh_test_support.h"

namespace skin {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TFixture {
  std::int64_t outSize = 0;
  std::vector<std::uint8_t> packed;    // the coded stream after the size
  std::vector<std::uint8_t> expected;  // the .bin beside it
};

TFixture LoadFixture(const std::string& name) {
  const fs::path dir = fs::absolute(SMS_TEST_DATA_DIR);
  const std::vector<std::uint8_t> file = ReadFile(dir / (name + ".lzh"));
  if (file.size() < 4) throw std::runtime_error(name + ".lzh holds no size");
  TFixture f;
  f.outSize = static_cast<std::int64_t>(file[0] | (file[1] << 8) | (file[2] << 16) |
                                        (static_cast<std::uint32_t>(file[3]) << 24));
  f.packed.assign(file.begin() + 4, file.end());
  f.expected = ReadFile(dir / (name + ".bin"));
  return f;
}

// Name and the unpacked size the fixture notes give for it.
struct TFixtureCase {
  const char* name;
  std::int64_t size;
};

constexpr TFixtureCase kFixtures[] = {
    {"empty", 0},
    {"one-byte", 1},
    {"blanks-262144", 262144},
    {"skewed-literals", 33431},
    {"random-40000", 40000},
};

TEST(LzhFixtures, IndependentStreamsDecodeByteExact) {
  for (const TFixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.name);
    const TFixture f = LoadFixture(c.name);
    ASSERT_EQ(f.outSize, c.size);
    ASSERT_EQ(static_cast<std::int64_t>(f.expected.size()), c.size);
    const std::vector<std::uint8_t> out = test::Decode(f.packed, f.outSize);
    ASSERT_EQ(out.size(), f.expected.size());
    EXPECT_TRUE(out == f.expected) << "first difference at byte "
                                   << (std::mismatch(out.begin(), out.end(), f.expected.begin())
                                           .first - out.begin());

    // The buffer form decodes the same stream to the same bytes.
    const std::optional<std::vector<std::uint8_t>> buffered = test::DecodeBuffer(f.packed, f.outSize, 8);
    ASSERT_TRUE(buffered.has_value());
    EXPECT_TRUE(std::equal(f.expected.begin(), f.expected.end(), buffered->begin()));
  }
}

}  // namespace
}  // namespace skin
