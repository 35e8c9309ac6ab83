/*
 * Tests small shared helpers: cutting a file name to its directory prefix, taking the head off a
 * separated list, exact lookup in a string list, INI read and write on a file path, and boolean
 * text for the [SMS] section. Each test is table-driven or uses its own temporary folder, so tests
 * share no state.
 */
#include "core/params/shared_routines.h"

#include <gtest/gtest.h>

#include "core/params/bool_text.h"
#include "core/params/ini_routines.h"
#include "base/text/encoding.h"
#include "support/temp_folder.h"

namespace core {
namespace {

using base::text::ToUtf8;

// Both the backslash and a drive colon end the path; with neither, the result is empty.
TEST(SharedRoutines, GetFilePathKeepsUpToTheLastSeparator) {
  struct Case {
    const char16_t* file;
    const char16_t* path;
  } cases[] = {
      {u"C:\\Program Files\\短信\\bin\\sms.exe", u"C:\\Program Files\\短信\\bin\\"},
      {u"C:sms.exe", u"C:"},
      {u"sms.exe", u""},
      {u"", u""},
      {u"dir\\", u"dir\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFilePath(c.file), c.path) << ToUtf8(c.file);
}

// The head is removed from text through the reference; with no separator found the whole text is
// the head and text becomes empty.
TEST(SharedRoutines, SplitFirstTakesTheHeadAndSkipsOneCharacter) {
  struct Case {
    const char16_t* separator;
    const char16_t* text;
    const char16_t* head;
    const char16_t* rest;
  } cases[] = {
      {u",", u"a,b,c", u"a", u"b,c"},
      {u",;", u"a,;b", u"a", u";b"},  // only the first character of the separator is skipped
      {u",", u"abc", u"abc", u""},
      {u",", u",x", u"", u"x"},
      {u",", u"x,", u"x", u""},
      {u"", u"abc", u"abc", u""},
      {u"|", u"", u"", u""},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(SplitFirst(c.separator, text), c.head) << ToUtf8(c.text);
    EXPECT_EQ(text, c.rest) << ToUtf8(c.text);
  }
}

// Comparison is case-sensitive and returns the first match, so the second "alpha" at index 3 is
// never returned.
TEST(SharedRoutines, StringsIndexOfComparesExactly) {
  base::text::TStringList list;
  for (const char16_t* s : {u"Alpha", u"alpha", u"组", u"alpha"}) list.Add(s);
  EXPECT_EQ(StringsIndexOf(list, u"alpha"), 1);
  EXPECT_EQ(StringsIndexOf(list, u"组"), 2);
  EXPECT_EQ(StringsIndexOf(list, u"ALPHA"), -1);
  EXPECT_EQ(StringsIndexOf(base::text::TStringList(), u""), -1);
}

// A missing file or key reads as empty or 0, and "12a" also reads as 0; section and key names
// ignore case.
TEST(SharedRoutines, IniRoutinesReadMissingAsEmptyOrZero) {
  testing_support::TempFolder folder;
  const auto file = folder / "version.dat";
  EXPECT_EQ(IniReadString(file, u"version", u"softname"), u"");
  EXPECT_EQ(IniReadInteger(file, u"version", u"n"), 0);
  IniWriteString(file, u"version", u"softname", u"短信通");
  IniWriteInteger(file, u"version", u"n", -3);
  IniWriteString(file, u"version", u"bad", u"12a");
  EXPECT_EQ(IniReadString(file, u"VERSION", u"SoftName"), u"短信通");
  EXPECT_EQ(IniReadInteger(file, u"version", u"n"), -3);
  EXPECT_EQ(IniReadInteger(file, u"version", u"bad"), 0);
}

// "-1", "1" and "TRUE" read true; "0", "-0" and "false" read false; empty or other text gives no
// value; writing stores -1 or 0 under [SMS].
TEST(SharedRoutines, BooleansAreWrittenAsMinusOneAndZero) {
  struct Case {
    const char16_t* text;
    std::optional<bool> value;
  } cases[] = {{u"-1", true}, {u"0", false}, {u"1", true},     {u"TRUE", true}, {u"false", false},
               {u"", std::nullopt}, {u"yes", std::nullopt}, {u"1.5x", std::nullopt}, {u"-0", false}};
  for (const auto& c : cases) EXPECT_EQ(BoolFromText(c.text), c.value) << ToUtf8(c.text);

  testing_support::TempFolder folder;
  base::text::TIniFile config(folder / "config.ini");
  EXPECT_EQ(ReadSmsBool(config, u"UseSMSSIGN"), std::nullopt);
  WriteSmsBool(config, u"UseSMSSIGN", true);
  WriteSmsBool(config, u"UsePage", false);
  EXPECT_EQ(config.ReadString(u"SMS", u"UseSMSSIGN", u""), u"-1");
  EXPECT_EQ(config.ReadString(u"SMS", u"UsePage", u""), u"0");
  EXPECT_EQ(ReadSmsBool(config, u"usesmssign"), true);
  EXPECT_EQ(ReadSmsBool(config, u"UsePage"), false);
}

}  // namespace
}  // namespace core
