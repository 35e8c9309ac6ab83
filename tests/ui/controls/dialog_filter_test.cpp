#include "ui/dialogs/dialog_filter.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(DialogFilter, SplitsPairsAtBars) {
  EXPECT_EQ(ParseFilter(u"Excel files (*.xls)|*.xls"),
            (std::vector<TFilterPair>{{u"Excel files (*.xls)", u"*.xls"}}));
  EXPECT_EQ(ParseFilter(u"Microsoft Excel Files (*.xls)|*.xls|(*.*)|*.*"),
            (std::vector<TFilterPair>{{u"Microsoft Excel Files (*.xls)", u"*.xls"}, {u"(*.*)", u"*.*"}}));
  EXPECT_EQ(ParseFilter(u"文本文件|*.txt;*.csv"), (std::vector<TFilterPair>{{u"文本文件", u"*.txt;*.csv"}}));
}

TEST(DialogFilter, DropsIncompleteAndBlankPairs) {
  EXPECT_TRUE(ParseFilter(u"").empty());
  EXPECT_TRUE(ParseFilter(u"Text only").empty());
  EXPECT_EQ(ParseFilter(u"A|*.a|Dangling"), (std::vector<TFilterPair>{{u"A", u"*.a"}}));
  EXPECT_EQ(ParseFilter(u"||B|*.b"), (std::vector<TFilterPair>{{u"B", u"*.b"}}));
}

TEST(DialogFilter, PlatformFormIsNulSeparatedAndDoublyEnded) {
  EXPECT_EQ(PlatformFilter(u"A|*.a|B|*.b"), std::u16string(u"A\0*.a\0B\0*.b\0\0", 13));
  EXPECT_TRUE(PlatformFilter(u"nothing").empty());
}

}  // namespace
}  // namespace ui
