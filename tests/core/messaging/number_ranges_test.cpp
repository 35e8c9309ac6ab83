// Numbers generated from ranges and tails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/messaging/number_ranges.h"

namespace {

using namespace core::messaging;
using Strings = std::vector<std::u16string>;

// Runs of commas fold into one separator, and commas at either end are dropped. Text with no tail
// at all still yields one empty tail, which the generator reads as "no tail".
TEST(SplitTails, CommasAreFolded) {
  EXPECT_EQ(SplitTails(u",,5,,67,"), (Strings{u"5", u"67"}));
  EXPECT_EQ(SplitTails(u"5"), (Strings{u"5"}));
  EXPECT_EQ(SplitTails(u""), (Strings{u""}));
  EXPECT_EQ(SplitTails(u",,,,"), (Strings{u""}));
  EXPECT_EQ(SplitTails(u"1,,,2"), (Strings{u"1", u"2"}));
}

// Each number is the prefix, then a zero-padded middle, then the tail, 11 digits in all. A 7-digit
// prefix with the 1-digit tail "5" leaves a 3-digit middle (000 to 999), and the tail "67" leaves
// 2 digits, so the two prefixes give 2×1000 + 2×100 = 2200 numbers.
TEST(GenerateSegmentNumbers, TailsGiveElevenDigitNumbers) {
  const TSegmentResult r = GenerateSegmentNumbers(u"1390000", u"1390001", u",,5,,67,");
  ASSERT_TRUE(r.Error.empty());
  // Tail 5: a 3-digit middle, 1000 per prefix; tail 67: 2 digits, 100 per prefix.
  EXPECT_EQ(r.Numbers.size(), 2u * 1000 + 2u * 100);
  EXPECT_EQ(std::count_if(r.Numbers.begin(), r.Numbers.end(), [](const std::u16string& n) { return n.size() == 11; }),
            static_cast<long>(r.Numbers.size()));
  // "13900009995" is prefix 1390000, middle 999 and tail 5. "13900019967" is prefix 1390001,
  // middle 99 and tail 67.
  for (const char16_t* n : {u"13900000005", u"13900009995", u"13900010005", u"13900000067", u"13900019967"}) {
    EXPECT_NE(std::find(r.Numbers.begin(), r.Numbers.end(), n), r.Numbers.end()) << std::string(n, n + 11);
  }
  const long tail5 = std::count_if(r.Numbers.begin(), r.Numbers.end(), [](const std::u16string& n) {
    return n.back() == u'5';
  });
  EXPECT_EQ(tail5, 2000);
}

// Examples from the table: "0755123" with no tail leaves a 4-digit middle, so 2 prefixes × 10000 =
// 20000 numbers. A 4-digit tail on a 7-digit prefix leaves width 0, and a 5-digit tail would need
// width -1, which gives nothing and no error. A bare "139" would need 10^8 numbers, over the cap.
// A 1390 to 1399 range with 7-digit middles makes exactly 10 × 10^7.
TEST(GenerateSegmentNumbers, TheTable) {
  struct Case {
    const char* name;
    std::u16string start, end, tails;
    std::int64_t cap;
    std::size_t count;
    Strings some;  // first numbers in order
    bool refused;
  } const cases[] = {
      {"the prefix keeps its leading zeros", u"0755123", u"0755124", u"", kSegmentNumberCap, 20000,
       {u"07551230000", u"07551230001"}, false},
      {"width 0: one number per prefix", u"1390000", u"1390002", u"1234", kSegmentNumberCap, 3,
       {u"13900001234", u"13900011234", u"13900021234"}, false},
      {"a negative width generates nothing", u"1390000", u"1390002", u"12345", kSegmentNumberCap, 0, {}, false},
      {"end before start generates nothing", u"1390002", u"1390000", u"5", kSegmentNumberCap, 0, {}, false},
      {"an empty start is refused", u"", u"1390000", u"5", kSegmentNumberCap, 0, {}, true},
      {"an empty end is refused", u"1390000", u"", u"5", kSegmentNumberCap, 0, {}, true},
      {"letters are refused", u"139a", u"139b", u"", kSegmentNumberCap, 0, {}, true},
      {"above the cap is refused before anything is made", u"139", u"139", u"", kSegmentNumberCap, 0, {}, true},
      {"one above a large cap is refused (counted only)", u"1390", u"1399", u"", 10 * 10000000LL, 0, {}, false},
      {"a huge range is refused without overflow", u"10000000000", u"99999999999", u"", kSegmentNumberCap, 0, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The refusal must come from counting alone. Calling with cap - 1 means the range holds
    // exactly one number more than allowed.
    if (c.cap > kSegmentNumberCap) {
      // Counted only: making 100 million numbers is not the point here.
      const TSegmentResult r = GenerateSegmentNumbers(c.start, c.end, c.tails, c.cap - 1);
      EXPECT_FALSE(r.Error.empty()) << "one above the cap";
      continue;
    }
    const TSegmentResult r = GenerateSegmentNumbers(c.start, c.end, c.tails, c.cap);
    EXPECT_EQ(!r.Error.empty(), c.refused);
    if (c.refused) {
      EXPECT_TRUE(r.Numbers.empty());
      continue;
    }
    EXPECT_EQ(r.Numbers.size(), c.count);
    for (std::size_t i = 0; i < c.some.size(); ++i) {
      ASSERT_LT(i, r.Numbers.size());
      EXPECT_EQ(r.Numbers[i], c.some[i]);
    }
  }
}

// Ten 6-digit prefixes with 5-digit middles give 10 × 100000 = 1,000,000 numbers. A cap equal to
// the count is accepted, and one less is refused with a message that names the cap.
TEST(GenerateSegmentNumbers, TheCapIsInclusive) {
  const TSegmentResult at = GenerateSegmentNumbers(u"139000", u"139009", u"", 1000000);
  EXPECT_TRUE(at.Error.empty());
  EXPECT_EQ(at.Numbers.size(), 1000000u);
  const TSegmentResult over = GenerateSegmentNumbers(u"139000", u"139009", u"", 999999);
  EXPECT_EQ(over.Error, u"号段生成的号码个数超过999999个，请缩小号段范围或指定尾数！");
}

}  // namespace
