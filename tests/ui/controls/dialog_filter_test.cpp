/*
 * Tests how a filter string of the form "description|pattern|description|pattern" is read.
 * ParseFilter splits it into pairs, and PlatformFilter turns those pairs into the NUL-separated
 * list that the system file dialog takes. FilterExtension picks the extension of the filter chosen
 * by a one-based index, and WithDefaultExtension adds that extension to a typed name that has
 * none.
 */
#include "ui/dialogs/dialog_filter.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Bars alone decide which text is a description and which is a pattern, so a pattern list such as
// "*.txt;*.csv" stays whole in the second half of its pair.
TEST(DialogFilter, SplitsPairsAtBars) {
  EXPECT_EQ(ParseFilter(u"Excel files (*.xls)|*.xls"),
            (std::vector<TFilterPair>{{u"Excel files (*.xls)", u"*.xls"}}));
  EXPECT_EQ(ParseFilter(u"Microsoft Excel Files (*.xls)|*.xls|(*.*)|*.*"),
            (std::vector<TFilterPair>{{u"Microsoft Excel Files (*.xls)", u"*.xls"}, {u"(*.*)", u"*.*"}}));
  EXPECT_EQ(ParseFilter(u"文本文件|*.txt;*.csv"), (std::vector<TFilterPair>{{u"文本文件", u"*.txt;*.csv"}}));
}

// Only complete pairs with text on both sides are kept. A leftover description or an empty pair
// never reaches the dialog.
TEST(DialogFilter, DropsIncompleteAndBlankPairs) {
  EXPECT_TRUE(ParseFilter(u"").empty());
  EXPECT_TRUE(ParseFilter(u"Text only").empty());
  // "Dangling" has no pattern after it, so only the first pair survives.
  EXPECT_EQ(ParseFilter(u"A|*.a|Dangling"), (std::vector<TFilterPair>{{u"A", u"*.a"}}));
  // The two leading bars form an empty pair that is skipped, and pairing goes on from "B".
  EXPECT_EQ(ParseFilter(u"||B|*.b"), (std::vector<TFilterPair>{{u"B", u"*.b"}}));
}

TEST(DialogFilter, PlatformFormIsNulSeparatedAndDoublyEnded) {
  // The length is given because a char16_t literal stops at its first NUL. A+NUL (2), *.a+NUL (4),
  // B+NUL (2), *.b+NUL (4) and the closing NUL (1) come to 13.
  EXPECT_EQ(PlatformFilter(u"A|*.a|B|*.b"), std::u16string(u"A\0*.a\0B\0*.b\0\0", 13));
  // With no complete pair, the result is empty rather than a lone pair of NULs.
  EXPECT_TRUE(PlatformFilter(u"nothing").empty());
}

// A name saved without an extension gets its filter's, so that the program's
// own open dialogs (filter "*.xls", "*.mdb") list the file it wrote.
TEST(DialogFilter, ABareNameGetsTheChosenFiltersExtension) {
  // Each case pairs a filter and a one-based filter index with the name as typed and the name
  // expected back.
  const struct {
    const char* what;
    std::u16string_view filter;
    int index;
    std::u16string_view typed;
    std::u16string_view saved;
  } cases[] = {
      {"a bare name", u"Excel files (*.xls)|*.xls", 1, u"phrases2", u"phrases2.xls"},
      {"a bare name in a folder", u"Excel files (*.xls)|*.xls", 1, u"C:\\导出\\phrases2", u"C:\\导出\\phrases2.xls"},
      {"a dot in the folder only", u"Access(*.mdb)|*.mdb", 1, u"D:\\v1.2\\backup", u"D:\\v1.2\\backup.mdb"},
      {"forward slashes", u"Access(*.mdb)|*.mdb", 1, u"D:/v1.2/backup", u"D:/v1.2/backup.mdb"},
      {"trailing dots", u"Excel files (*.xls)|*.xls", 1, u"phrases2..", u"phrases2.xls"},
      {"the filter's own extension", u"Excel files (*.xls)|*.xls", 1, u"phrases2.xls", u"phrases2.xls"},
      {"another extension is kept", u"Excel files (*.xls)|*.xls", 1, u"phrases2.txt", u"phrases2.txt"},
      {"the second filter chosen", u"A|*.xls|B|*.txt", 2, u"list", u"list.txt"},
      {"a filter of several patterns", u"Excel|*.xls;*.xlt", 1, u"book", u"book.xls"},
      {"an index past the filters", u"A|*.xls", 5, u"book", u"book.xls"},
      {"all files", u"(*.*)|*.*", 1, u"book", u"book"},
      {"no filter", u"", 1, u"book", u"book"},
      {"a drive only", u"A|*.xls", 1, u"C:", u"C:"},
  };
  // The "index past the filters" case shows that an out-of-range index falls back to the first
  // filter. The "*.*" case and the empty filter give no extension, so the name is left as typed.
  // Dots in a folder name do not count as an extension, but trailing dots on the name itself are
  // replaced.
  for (const auto& c : cases)
    EXPECT_EQ(WithDefaultExtension(c.typed, FilterExtension(c.filter, c.index)), c.saved) << c.what;
}

}  // namespace
}  // namespace ui
