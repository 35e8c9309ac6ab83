// Trimming blanks and the digit-run test that the number and name checks
// share.
#include "base/text/trim.h"

#include <gtest/gtest.h>

#include "base/text/decimal.h"
#include "base/text/encoding.h"

namespace base::text {
namespace {

TEST(Trim, BlanksAreTheSpaceAndTheControlCharacters) {
  const struct {
    std::u16string_view text;
    std::u16string_view trimmed;
  } cases[] = {
      {u"  13812345678  ", u"13812345678"},
      {u"\t\r\n13812345678\r\n", u"13812345678"},
      {std::u16string_view(u"\0\x1f name \x01", 9), u"name"},
      {u"a b", u"a b"},  // inner blanks stay
      {u" \t\r\n", u""},
      {u"", u""},
      {u"!x!", u"!x!"},                      // the first character above the space is text
      {u"\u3000通讯录\u3000", u"\u3000通讯录\u3000"},  // the ideographic space is text
      {u"\u00a0x\u00a0", u"\u00a0x\u00a0"},  // so is the no-break space
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << ToUtf8(c.text);

  // The result looks into the text it was given.
  const std::u16string text = u"  mine ";
  EXPECT_EQ(TrimBlanks(text).data(), text.data() + 2);
}

TEST(Trim, SpacesAndTabsOnlyForTheDateTimeReader) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {" \t2024-02-29 00:00:00\t ", "2024-02-29 00:00:00"},
      {"\n2024-02-29\r\n", "\n2024-02-29\r\n"},  // line breaks are not trimmed
      {"  ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimSpacesAndTabs(c.text), c.trimmed) << c.text;
}

TEST(Digits, AllDigitsMeansANonEmptyRunOfAsciiDigits) {
  const struct {
    std::u16string_view text;
    bool digits;
  } cases[] = {
      {u"0", true},      {u"0123456789", true}, {u"13800000000", true}, {u"", false},
      {u"-1", false},    {u"+1", false},        {u"12a", false},        {u" 12", false},
      {u"１２", false},  // full-width digits
      {u"1.5", false},   {u"/", false},         {u":", false},  // the neighbours of 0 and 9
  };
  for (const auto& c : cases) EXPECT_EQ(AllDigits(c.text), c.digits) << ToUtf8(c.text);
}

TEST(Digits, PaddedFillsWithZerosUpToTheWidthAndNeverCuts) {
  const struct {
    long long value;
    int width;
    std::u16string_view text;
  } cases[] = {
      {7, 2, u"07"},       {12, 2, u"12"}, {2026, 4, u"2026"}, {5, 4, u"0005"},
      {12345, 4, u"12345"},  // wider than asked: stands whole
      {0, 2, u"00"},       {3, 0, u"3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Padded(c.value, c.width), c.text) << c.value << " in " << c.width;
}

}  // namespace
}  // namespace base::text
