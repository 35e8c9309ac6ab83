/*
 * Tests TIniFile, which reads and writes a GBK ini file on disk and matches section and key names
 * without regard to letter case or surrounding blanks. The fixture gives each test a fresh
 * temporary folder and raw byte access to the file, so the tests can check exact bytes. Reads of a
 * missing or unreadable file return the default. Writes change only the bytes they must, use CRLF
 * line ends for new lines, and throw without touching the file when the name is invalid or the
 * file cannot be read or written. Values holding line breaks are stored escaped on one line, and
 * Edit applies a group of writes all together or not at all.
 */
#include "base/text/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/text/encoding.h"
#include "support/read_lock.h"
#include "support/temp_folder.h"

namespace base::text {
namespace {

// folder_, file_ and ini_ are initialised in declaration order, and each uses the one before it,
// so that order must stay.
class IniFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps "\r\n" and lone "\n" exactly as given on every platform.
  void WriteRaw(const std::string& bytes) {
    std::ofstream out(file_, std::ios::binary);
    out << bytes;
  }
  std::string ReadRaw() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  testing_support::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "config.ini";
  TIniFile ini_{file_};
};

// Reading leaves a missing file uncreated. The first write creates it, and sections appear in the
// order they were first written.
TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsCreatedOnWrite) {
  EXPECT_EQ(ini_.ReadString(u"Account", u"LoginID", u"none"), u"none");
  EXPECT_EQ(ini_.ReadInteger(u"Application", u"RecPhone", 7), 7);
  EXPECT_FALSE(ini_.SectionExists(u"Account"));
  EXPECT_TRUE(ini_.ReadSections().empty());
  EXPECT_FALSE(std::filesystem::exists(file_));

  ini_.WriteString(u"Account", u"LoginID", u"user1");
  ini_.WriteInteger(u"sequence", u"cgroupsequence", 12);
  EXPECT_EQ(ReadRaw(), "[Account]\r\nLoginID=user1\r\n[sequence]\r\ncgroupsequence=12\r\n");
}

// The stored key spelling and the blanks before the value are kept, while the old value and its
// trailing blank are replaced: " 1 " becomes " 0".
TEST_F(IniFileTest, NamesIgnoreLetterCaseAndSurroundingBlanks) {
  WriteRaw("[SMS]\r\n  OffLineLogin = 1 \r\n[ Proxy ]\r\nUseProxy=0\r\n");
  EXPECT_EQ(ini_.ReadString(u"sms", u"OfflineLogin", u""), u"1");
  EXPECT_EQ(ini_.ReadString(u"PROXY", u"useproxy", u"x"), u"0");
  EXPECT_TRUE(ini_.ValueExists(u"Sms", u"OFFLINELOGIN"));
  ini_.WriteString(u"sms", u"offlinelogin", u"0");
  EXPECT_EQ(ReadRaw(), "[SMS]\r\n  OffLineLogin = 0\r\n[ Proxy ]\r\nUseProxy=0\r\n");
}

// Matched quotes at both ends are stripped, but a lone opening quote stays. The first of several
// keys with the same name wins, and the first matching section hides a later one. Lines before any
// section cannot be reached even with an empty section name. ReadSection lists each name once,
// from the first matching section only.
TEST_F(IniFileTest, ReadsValuesAsTheProfileFunctionsDo) {
  WriteRaw(
      "top=before any section\n"
      "[A]\n"
      "; comment=not a key\n"
      "quoted=\"  padded  \"\n"
      "single=' x '\n"
      "half=\"open\n"
      "empty=\n"
      "novalue\n"
      "dup=first\n"
      "DUP=second\n"
      "eq=a=b\n"
      "[a]\n"
      "later=hidden behind the first [A]\n");
  struct Case {
    const char16_t* key;
    const char16_t* value;
  } cases[] = {
      {u"quoted", u"  padded  "}, {u"single", u" x "}, {u"half", u"\"open"}, {u"empty", u""},
      {u"novalue", u""},          {u"dup", u"first"},  {u"eq", u"a=b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ini_.ReadString(u"A", c.key, u"default"), c.value) << ToUtf8(c.key);
  EXPECT_EQ(ini_.ReadString(u"A", u"; comment", u"default"), u"default");
  EXPECT_EQ(ini_.ReadString(u"A", u"later", u"default"), u"default");
  EXPECT_EQ(ini_.ReadString(u"", u"top", u"default"), u"default");
  const std::vector<std::u16string> keys{u"quoted", u"single", u"half", u"empty", u"novalue", u"dup", u"eq"};
  EXPECT_EQ(ini_.ReadSection(u"a"), keys);
  EXPECT_EQ(ini_.ReadSections(), std::vector<std::u16string>{u"A"});
}

// The file mixes line end styles, comments, GBK bytes and a last line with no line end, to show
// that writes disturb none of them.
TEST_F(IniFileTest, WritesLeaveEveryOtherByteUntouched) {
  const std::string before =
      "; settings\r\n"
      "[Account]\r\n"
      "LoginID = old \r\n"
      "AccountPwd=\xC3\xDC\xC2\xEB\r\n"  // GBK text
      "\r\n"
      "[SMS]\n"                          // another line end style
      "ChinaMobileList=134,135\n"
      "\n"
      "[Tail]\r\n"
      "k=v";                             // no line end at all
  WriteRaw(before);

  ini_.WriteString(u"account", u"loginid", u"新用户");
  std::string expected = before;
  // "old " is four bytes, including its trailing blank, and all of it becomes the GBK encoding of
  // the new value.
  expected.replace(expected.find("old "), 4, ToGbk(u"新用户"));
  EXPECT_EQ(ReadRaw(), expected);

  // A new key goes after the section's last line, before the blank line.
  ini_.WriteString(u"SMS", u"UseSMSSIGN", u"-1");
  // Adding 1 to the position of "\n\n[Tail]" points just after the ChinaMobileList line. The new
  // key goes there with CRLF even though that section uses "\n".
  expected.insert(expected.find("\n\n[Tail]") + 1, "UseSMSSIGN=-1\r\n");
  EXPECT_EQ(ReadRaw(), expected);

  // Appending to a last line without a line end gives it one first.
  ini_.WriteString(u"Tail", u"k2", u"v2");
  expected += "\r\nk2=v2\r\n";
  EXPECT_EQ(ReadRaw(), expected);

  ini_.WriteString(u"New", u"x", u"1");
  expected += "[New]\r\nx=1\r\n";
  EXPECT_EQ(ReadRaw(), expected);
  // The bytes C3 DC C2 EB written earlier decode as GBK to this value.
  EXPECT_EQ(ini_.ReadString(u"Account", u"AccountPwd", u""), u"密码");
}

// Both names and the value hold characters whose GBK trail byte is ']' or '\\'.
TEST_F(IniFileTest, ChineseNamesAndValuesRoundTripInGbk) {
  // ']' (0x5D) and '\\' (0x5C) occur as trail bytes of GBK characters; they
  // must not end a section name or split a value.
  const std::u16string section = u"视图癩";
  const std::u16string key = u"籠客户名称";
  const std::u16string value = u"欢迎光临！电话：0755-1234 癩";
  // These two checks make sure the test really places those trail bytes in the file.
  ASSERT_EQ(ToGbk(u"癩"), "\xB0\x5D");
  ASSERT_EQ(ToGbk(u"籠"), "\xBB\x5C");
  ini_.WriteString(section, key, value);
  ini_.WriteString(u"SMS", u"SuccRecMessage", u"预订成功");
  EXPECT_EQ(ReadRaw(), ToGbk(u"[视图癩]\r\n籠客户名称=欢迎光临！电话：0755-1234 癩\r\n[SMS]\r\nSuccRecMessage=预订成功\r\n"));
  EXPECT_EQ(ini_.ReadString(section, key, u""), value);
  EXPECT_EQ(ini_.ReadSections(), (std::vector<std::u16string>{section, u"SMS"}));
  EXPECT_EQ(ini_.ReadSection(section), std::vector<std::u16string>{key});
}

// Both the "0x" and '$' prefixes read as hexadecimal, and blanks around a number are allowed.
// Trailing junk, an empty value and 2147483648, one past the int range, all give the default 99.
TEST_F(IniFileTest, IntegersAndBooleansFollowTheClassLibrary) {
  WriteRaw(
      "[N]\r\na=42\r\nb=-7\r\nc=0x1F\r\nd=$10\r\ne=12a\r\nf=\r\ng=2147483648\r\nh= 5 \r\n"
      "t=-1\r\nz=0\r\ny=yes\r\n");
  struct Case {
    const char16_t* key;
    int value;
  } cases[] = {{u"a", 42}, {u"b", -7}, {u"c", 31}, {u"d", 16}, {u"e", 99},
               {u"f", 99}, {u"g", 99}, {u"h", 5},  {u"missing", 99}};
  for (const auto& c : cases) EXPECT_EQ(ini_.ReadInteger(u"N", c.key, 99), c.value);
  EXPECT_TRUE(ini_.ReadBool(u"N", u"t", false));
  EXPECT_FALSE(ini_.ReadBool(u"N", u"z", true));
  EXPECT_TRUE(ini_.ReadBool(u"N", u"y", true));
  ini_.WriteBool(u"N", u"z", true);
  // -2147483647 - 1 is the smallest int. Writing it as -2147483648 would negate a literal that
  // does not fit in int.
  ini_.WriteInteger(u"N", u"b", -2147483647 - 1);
  EXPECT_EQ(ini_.ReadString(u"N", u"z", u""), u"1");
  EXPECT_EQ(ini_.ReadInteger(u"N", u"b", 0), -2147483647 - 1);
}

// The key is removed from both [A] and [a], in every letter case, but the emptied [a] header
// stays. EraseSection then removes both sections and all their lines. Missing names leave the file
// byte for byte.
TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryCopy) {
  WriteRaw("[A]\r\nk=1\r\nK=2\r\nother=3\r\n[B]\r\nk=4\r\n[a]\r\nk=5\r\n");
  ini_.DeleteKey(u"a", u"k");
  EXPECT_EQ(ReadRaw(), "[A]\r\nother=3\r\n[B]\r\nk=4\r\n[a]\r\n");
  EXPECT_FALSE(ini_.ValueExists(u"A", u"k"));
  ini_.EraseSection(u"A");
  EXPECT_EQ(ReadRaw(), "[B]\r\nk=4\r\n");
  ini_.EraseSection(u"missing");
  ini_.DeleteKey(u"B", u"missing");
  EXPECT_EQ(ReadRaw(), "[B]\r\nk=4\r\n");
}

// Each name would read back differently: a key holding '=', an empty key, a key that starts a
// comment, a section holding ']', or a section that is blank once trimmed. No file is created.
TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
  EXPECT_THROW(ini_.WriteString(u"S", u"k=v", u"x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString(u"S", u"", u"x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString(u"S", u";k", u"x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString(u"S]", u"k", u"x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString(u" ", u"k", u"x"), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(file_));
}

// A write into a folder that does not exist throws, and the folder is not created.
TEST_F(IniFileTest, AFailedWriteThrowsAndLeavesNoFile) {
  TIniFile nowhere(folder_ / "missing-folder" / "config.ini");
  EXPECT_THROW(nowhere.WriteString(u"S", u"k", u"v"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing-folder"));
}

// ReadLock denies read access to the file while it is held.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string before = "[Account]\r\nLoginID=user1\r\nAccountPwd=pw\r\n[sequence]\r\ncgroupsequence=12\r\n";
  WriteRaw(before);
  {
    testing_support::ReadLock lock(file_);
    // A user whose rights override the lock can still read the file, so the test has nothing to
    // check.
    if (!lock.Held()) GTEST_SKIP() << "this user reads the file whatever its rights";
    // It reads as empty, as a missing file does ...
    EXPECT_EQ(ini_.ReadString(u"Account", u"LoginID", u"none"), u"none");
    // ... but every kind of write refuses to replace it.
    EXPECT_THROW(ini_.WriteString(u"Account", u"LoginID", u"user2"), std::runtime_error);
    EXPECT_THROW(ini_.WriteInteger(u"sequence", u"cgroupsequence", 13), std::runtime_error);
    EXPECT_THROW(ini_.WriteBool(u"SMS", u"x", true), std::runtime_error);
    EXPECT_THROW(ini_.Edit([](IniDocument& doc) { doc.Write(u"A", u"b", u"c"); }), std::runtime_error);
  }
  EXPECT_EQ(ReadRaw(), before);
  // Besides keeping the original bytes, the failed writes leave no "config.ini.new" file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "config.ini.new"));
}

// A value that holds a line break, or that starts with the "\\:" mark, is stored after that mark
// with escapes for CR, LF, backslash and blanks at its end. For example "a\nb" becomes the
// characters \:a\nb. Any other value, even one with backslashes, is stored as it is.
TEST_F(IniFileTest, ValuesWithLineBreaksStayOnOneLineAndReadBackUnchanged) {
  struct Case {
    const char16_t* value;
    const char16_t* stored;  // what the line holds after "k="
  } cases[] = {
      {u"第一行\r\n第二行", u"\\:第一行\\r\\n第二行"},
      {u"a\nb", u"\\:a\\nb"},
      {u"a\rb", u"\\:a\\rb"},
      {u"\r\n", u"\\:\\r\\n"},
      {u"ends with a break\n", u"\\:ends with a break\\n"},
      {u"literal \\n and a real\nbreak", u"\\:literal \\\\n and a real\\nbreak"},
      {u"C:\\new\\table", u"C:\\new\\table"},  // no line break: written as it is
      {u"  blanks around\n\t ", u"\\:  blanks around\\n\\t\\s"},
      {u"\"quoted\"\n", u"\\:\"quoted\"\\n"},
      {u"\\:starts like the mark", u"\\:\\\\:starts like the mark"},
  };
  for (const auto& c : cases) {
    // Removing the file first means each case starts from a new file, so the raw bytes can be
    // compared whole.
    std::filesystem::remove(file_);
    ini_.WriteString(u"SMS", u"k", c.value);
    EXPECT_EQ(ini_.ReadString(u"SMS", u"k", u"missing"), c.value) << ToUtf8(c.stored);
    // One section line and one key line: a reader that knows nothing of the
    // rule sees the whole value on its line.
    EXPECT_EQ(ReadRaw(), "[SMS]\r\nk=" + ToGbk(c.stored) + "\r\n") << ToUtf8(c.stored);
  }
}

// Values without the "\\:" mark are returned exactly as stored, whatever backslash sequences they
// contain.
TEST_F(IniFileTest, BackslashesInOlderFilesReadAsWritten) {
  WriteRaw("[URL]\r\nsms=http://host/a\\nb\r\npath=\\\\server\\share\\new\r\nodd=\\x\r\n");
  EXPECT_EQ(ini_.ReadString(u"URL", u"sms", u""), u"http://host/a\\nb");
  EXPECT_EQ(ini_.ReadString(u"URL", u"path", u""), u"\\\\server\\share\\new");
  EXPECT_EQ(ini_.ReadString(u"URL", u"odd", u""), u"\\x");
  // Writing another key leaves them byte for byte.
  ini_.WriteString(u"URL", u"report", u"r\nr");
  EXPECT_EQ(ReadRaw(), "[URL]\r\nsms=http://host/a\\nb\r\npath=\\\\server\\share\\new\r\nodd=\\x\r\nreport=\\:r\\nr\r\n");
}

TEST_F(IniFileTest, EditWritesAllChangesOrNone) {
  WriteRaw("[A]\r\nx=1\r\n");
  ini_.Edit([](IniDocument& doc) {
    doc.Write(u"A", u"x", u"2");
    doc.Write(u"B", u"y", u"3");
  });
  EXPECT_EQ(ReadRaw(), "[A]\r\nx=2\r\n[B]\r\ny=3\r\n");
  // The first Write in this group is valid, but the invalid key that follows makes the whole Edit
  // throw, and the file keeps its earlier bytes.
  EXPECT_THROW(ini_.Edit([](IniDocument& doc) {
    doc.Write(u"A", u"x", u"4");
    doc.Write(u"A", u"bad=key", u"5");
  }),
               std::invalid_argument);
  EXPECT_EQ(ReadRaw(), "[A]\r\nx=2\r\n[B]\r\ny=3\r\n");
}

// Each object sees the other's writes on its next read, and a write by one keeps the other's key.
TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
  TIniFile other(file_);
  ini_.WriteInteger(u"sequence", u"a", 1);
  other.WriteInteger(u"sequence", u"b", 2);
  ini_.WriteInteger(u"sequence", u"a", 3);
  EXPECT_EQ(other.ReadInteger(u"sequence", u"a", 0), 3);
  EXPECT_EQ(ini_.ReadInteger(u"sequence", u"b", 0), 2);
}

}  // namespace
}  // namespace base::text
