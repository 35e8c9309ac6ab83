/*
 * Tests of TStringList for the behaviour the cases pin down: line text is joined with CR LF and
 * split at CR, LF or CR LF; comma and delimited text use quoting; sorted lists apply the
 * duplicates rule; lookup ignores case by default; and files are written and read as GBK. Each
 * test builds its own lists and compares their contents through Items, so a failure shows the
 * whole list at once.
 */
#include "base/text/string_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/text/encoding.h"
#include "support/temp_folder.h"

namespace base::text {
namespace {

// Copies the entries out by index from 0 to Count()-1, so an empty list gives an empty vector.
std::vector<std::u16string> Items(const TStringList& list) {
  std::vector<std::u16string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

using Strings = std::vector<std::u16string>;

TEST(StringList, TextJoinsWithCrLfAndSplitsAtEveryLineEnd) {
  TStringList list;
  // The "\r\n\r\n" before e gives one empty item, and Text writes a CR LF after the last item as
  // well.
  list.SetText(u"a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(Items(list), (Strings{u"a", u"b", u"c", u"d", u"", u"e"}));
  EXPECT_EQ(list.Text(), u"a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  list.SetText(u"");
  EXPECT_EQ(list.Count(), 0);
  list.SetText(std::u16string(u"x\0y", 3));  // the class library stops at NUL
  EXPECT_EQ(Items(list), Strings{u"x"});
}

TEST(StringList, CommaTextSplitsAndQuotesAsTheClassLibrary) {
  struct Case {
    const char16_t* text;
    Strings items;
  } cases[] = {
      {u"134,135,136", {u"134", u"135", u"136"}},
      {u"a b,c", {u"a", u"b", u"c"}},  // an unquoted blank splits too
      {u"\"a b\",\"say \"\"hi\"\"\"", {u"a b", u"say \"hi\""}},
      {u"  a ,  b  ", {u"a", u"b"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"\"open", {u"open"}},
      {u"\"x\"y,z", {u"x", u"y", u"z"}},
      {u"", {}},
  };
  // The index goes into the failure message, so a failing case can be found by its position in the
  // table.
  for (size_t i = 0; i < std::size(cases); ++i) {
    TStringList list;
    list.SetCommaText(cases[i].text);
    EXPECT_EQ(Items(list), cases[i].items) << "case " << i;
  }
  // CommaText quotes an item holding a blank, a quote or a comma, doubling any quote in it. It
  // writes a plain item bare and an empty item as nothing between commas, and reading that text
  // back gives the same five items.
  TStringList list;
  for (const char16_t* s : {u"plain", u"with blank", u"q\"uote", u"", u"c,omma"}) list.Add(s);
  EXPECT_EQ(list.CommaText(), u"plain,\"with blank\",\"q\"\"uote\",,\"c,omma\"");
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_EQ(Items(back), (Strings{u"plain", u"with blank", u"q\"uote", u"", u"c,omma"}));
  // A lone empty item is written as "" because an empty text would read back as no items at all
  // (the u"" case above).
  TStringList single;
  single.Add(u"");
  EXPECT_EQ(single.CommaText(), u"\"\"");
}

TEST(StringList, DelimitedTextUsesTheChosenDelimiterAndQuote) {
  TStringList list;
  // With the delimiter and quote set before the read, the comma in "d,e" is plain text and the
  // quoted "b|c" stays one item.
  list.Delimiter = u'|';
  list.QuoteChar = u'\'';
  list.SetDelimitedText(u"a|'b|c'|d,e");
  EXPECT_EQ(Items(list), (Strings{u"a", u"b|c", u"d,e"}));
  EXPECT_EQ(list.DelimitedText(), u"a|'b|c'|d,e");
}

// Sorting ignores case, so "fig" falls between "Apple" and "pear" at index 1, and its object moves
// with it.
TEST(StringList, SortedListKeepsOrderAndAppliesTheDuplicatesRule) {
  TStringList list;
  list.SetSorted(true);
  list.Add(u"pear");
  list.Add(u"Apple");
  EXPECT_EQ(list.AddObject(u"fig", 7), 1);
  EXPECT_EQ(Items(list), (Strings{u"Apple", u"fig", u"pear"}));
  EXPECT_EQ(list.Objects(1), 7);
  EXPECT_EQ(list.Add(u"APPLE"), 0);  // dupIgnore, case ignored
  EXPECT_EQ(list.Count(), 3);
  list.Duplicates = TDuplicates::dupError;
  EXPECT_THROW(list.Add(u"FIG"), std::invalid_argument);
  list.Duplicates = TDuplicates::dupAccept;
  list.Add(u"FIG");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf(u"PEAR"), 3);
  EXPECT_THROW(list.Insert(0, u"x"), std::logic_error);
  // On a miss, Find returns false and sets index to the place the string would take: "banana" goes
  // after "Apple" and before "fig", which is 1.
  int index = -1;
  EXPECT_FALSE(list.Find(u"banana", index));
  EXPECT_EQ(index, 1);
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
  TStringList list;
  list.Add(u"Beta");
  list.Add(u"alpha");
  EXPECT_EQ(list.IndexOf(u"ALPHA"), 1);
  EXPECT_EQ(list.IndexOf(u"gamma"), -1);
  // Case sensitivity governs both IndexOf and the later sort order.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"ALPHA"), -1);
  list.SetSorted(true);
  EXPECT_EQ(Items(list), (Strings{u"Beta", u"alpha"}));  // ordinal: upper case first
  EXPECT_THROW(list.Strings(2), std::out_of_range);
}

// SaveToFile writes each item as ToGbk bytes followed by CR LF, with no byte-order mark.
// LoadFromFile reads the same items back, and a missing file throws.
TEST(StringList, FilesAreGbkText) {
  testing_support::TempFolder folder;
  const auto file = folder / "numbers.txt";
  TStringList list;
  list.Add(u"13900000000");
  list.Add(u"张三");
  list.SaveToFile(file);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "13900000000\r\n" + ToGbk(u"张三") + "\r\n");
  TStringList loaded;
  loaded.LoadFromFile(file);
  EXPECT_EQ(Items(loaded), Items(list));
  EXPECT_THROW(loaded.LoadFromFile(folder / "missing.txt"), std::runtime_error);
}

}  // namespace
}  // namespace base::text
