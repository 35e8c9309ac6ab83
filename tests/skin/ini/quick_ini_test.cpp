/*
 * Tests TQuickIni, which parses text held in memory and answers string, integer and section-list
 * lookups, and also tests TryStrToInt. Each TEST_F reloads the same sample text in SetUp. The
 * sample mixes CRLF, bare CR and LF line ends, blanks around headers, keys and values, repeated
 * sections and keys, and malformed numbers, so each lookup rule is pinned down by one line of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/ini/quick_ini.h"

namespace skin {
namespace {

// A bare CR ends the "[Buttons]" line, and LeftWidth is still found under Buttons, so a lone CR
// counts as a line break.
constexpr const char* kSkinIni =
    "; a skin\r\n"
    "  [colours]  \r\n"
    "MenuText = 10,20,30 \r\n"
    "Hilight=\r\n"
    "ButtonFace\r\n"
    "ButtonFace=1,2,3\r\n"
    "menutext=ignored, the first line decides\r\n"
    "\r\n"
    "[Buttons]\r"
    "  LeftWidth  =  4\n"
    "Hex=0x1F\n"
    "HexUpper=0X1f\n"
    "Dollar=$ff\n"
    "Negative=-12\n"
    "PrefixOnly=0x\n"
    "Junk=12abc\n"
    "Huge=99999999999\n"
    "AllBits=0xFFFFFFFF\n"
    "MenuText=from buttons\n"
    "[Colours]\n"
    "WindowText=second colours section\n"
    "[ Spaced ]\n"
    "Key==value with = inside\n";

class QuickIniTest : public ::testing::Test {
 protected:
  void SetUp() override { ini.LoadFromText(kSkinIni); }
  TQuickIni ini;
};

TEST_F(QuickIniTest, LooksUpSectionsAndKeysWithoutRegardToCase) {
  EXPECT_EQ(ini.ReadString("Colours", "menutext", "d"), "10,20,30");
  EXPECT_EQ(ini.ReadString("COLOURS", "MENUTEXT", "d"), "10,20,30");
  EXPECT_EQ(ini.ReadString("Buttons", "MenuText", "d"), "from buttons");
  // The value starts after the first "=", so the second "=" stays part of it.
  EXPECT_EQ(ini.ReadString(" Spaced ", "key", "d"), "=value with = inside");
  // Headers are matched as written: inner blanks are part of the name.
  EXPECT_EQ(ini.ReadString("Spaced", "key", "d"), "d");
  // A line without "=" never matches; the later line with the key answers.
  EXPECT_EQ(ini.ReadString("Colours", "ButtonFace", "d"), "1,2,3");
}

TEST_F(QuickIniTest, DefaultsForEmptyMissingAndUnreachableValues) {
  struct Case {
    const char* section;
    const char* key;
  };
  const Case cases[] = {
      {"Colours", "Hilight"},      // "=" with nothing after it
      {"Colours", "WindowText"},   // only in the second [Colours]: never searched
      {"Colours", "LeftWidth"},    // belongs to the next section
      {"Missing", "MenuText"},
      {"Colours", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "d"), "d");
  }
}

TEST_F(QuickIniTest, ReadsIntegers) {
  struct Case {
    const char* key;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"LeftWidth", 4},  {"Hex", 31},        {"HexUpper", 31}, {"Dollar", 255},  {"Negative", -12},
      {"PrefixOnly", -7}, {"Junk", -7},      {"Huge", -7},     {"AllBits", -1},  {"Missing", -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadInteger("buttons", c.key, -7), c.expected);
  }
}

TEST_F(QuickIniTest, ListsSectionNamesInFileOrder) {
  // The stale entry must vanish because ReadSections replaces the list, and the list keeps each
  // header's case and repeats, such as colours and Colours.
  std::vector<std::string> sections = {"stale"};
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"colours", "Buttons", "Colours", "Spaced"}));
}

TEST(QuickIni, TextEndsAtTheFirstNulAndReloadReplaces) {
  TQuickIni ini;
  // The explicit length keeps the NUL and the [B] section in the string, because the const char*
  // constructor would stop at the NUL.
  const std::string text("[A]\nk=1\n\0[B]\nk=2\n", 18);
  ini.LoadFromStream(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("B", "k", 0), 0);
  // Loading again drops section A, so no old content lingers.
  ini.LoadFromText("[B]\nk=2\n");
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 0);
  EXPECT_EQ(ini.ReadInteger("B", "k", 0), 2);
}

TEST(TryStrToInt, ConvertsLikeTheClassLibrary) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {{"0", true, 0},
                        {"2147483647", true, 2147483647},
                        {"-2147483648", true, INT32_MIN},
                        {"2147483648", false, 0},
                        {"+5", true, 5},
                        {"$7FFFFFFF", true, 2147483647},
                        {"$100000000", false, 0},
                        {"-$10", true, -16},
                        {"", false, 0},
                        {"-", false, 0},
                        {"$", false, 0},
                        {"1 2", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int32_t value = 0;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
}  // namespace skin
