/*
 * Pins down the plain rules behind the input dialog: integer parsing and its error text, how blank
 * number input reads, which typed keys a length limit lets through, and the wording of the length
 * label.
 */
#include "shared/routines/input_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace shared {
namespace {

TEST(StrToInt, ReadsTheClassLibraryIntegerSyntax) {
  struct Case {
    std::u16string text;
    int value;
  };
  // Spaces around the number, a sign, the $ and 0x hex prefixes ($1F is 31, 0x10 is 16) and the
  // whole 32-bit range are accepted. The minimum is written as -2147483647 - 1 because 2147483648
  // alone does not fit an int.
  const Case cases[] = {
      {u"0", 0},           {u"12", 12},         {u"-12", -12},     {u"+7", 7},
      {u"  42  ", 42},     {u"2147483647", 2147483647},            {u"-2147483648", -2147483647 - 1},
      {u"$1F", 31},        {u"0x10", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

TEST(StrToInt, RaisesTheConversionErrorNamingTheText) {
  // Refused: letters anywhere, an inner space, one past the maximum, a lone sign, full-width
  // digits and a decimal point.
  for (const std::u16string text : {u"12a", u"a12", u"1 2", u"2147483648", u"-", u"１２", u"12.5"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_THROW(StrToInt(text), EConvertError);
  }
  try {
    StrToInt(u"12a");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the text exactly as it was given.
    EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
  }
}

TEST(InputNumberValue, BlankTextReadsAsZeroAndAnythingElseIsConverted) {
  EXPECT_EQ(InputNumberValue(u""), 0);
  EXPECT_EQ(InputNumberValue(u"   "), 0);
  // Text of only spaces, tabs or line breaks reads as 0; any other text goes through the integer
  // conversion.
  EXPECT_EQ(InputNumberValue(u" \t\r\n"), 0);
  EXPECT_EQ(InputNumberValue(u" 15 "), 15);
  EXPECT_THROW(InputNumberValue(u" 12a "), EConvertError);
}

TEST(TypedKeyAccepted, AtTheLimitOnlyBackspaceAndTheClipboardCommandsPass) {
  constexpr char16_t kBackspace = 8, kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26;
  struct Case {
    std::size_t length;
    int maxLength;
    char16_t key;
    bool accepted;
  };
  // Ordinary keys, CR included, pass only below the limit, and still not once a paste has gone
  // past it. Backspace, copy, paste and cut always pass, undo does not, and a limit of 0 refuses
  // every ordinary key.
  const Case cases[] = {
      {4, 5, u'a', true},         {4, 5, u'短', true},      {5, 5, u'a', false},
      {5, 5, u'短', false},       {5, 5, u'\r', false},     {7, 5, u'a', false},  // a paste went past the limit
      {5, 5, kBackspace, true},   {7, 5, kBackspace, true}, {5, 5, kPaste, true},
      {5, 5, kCopy, true},        {5, 5, kCut, true},       {5, 5, kUndo, false},
      {0, 0, u'a', false},        {0, 0, kBackspace, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << "/" << c.maxLength << " key " << int(c.key));
    EXPECT_EQ(TypedKeyAccepted(c.length, c.maxLength, c.key), c.accepted);
  }
}

TEST(TypedLengthText, NamesTheCountBetweenTheTwoWords) {
  EXPECT_EQ(TypedLengthText(0), u"已经输入0字");
  EXPECT_EQ(TypedLengthText(70), u"已经输入70字");
}

}  // namespace
}  // namespace shared
