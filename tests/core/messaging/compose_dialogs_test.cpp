// The preview's memos, the number library's replies and the picker's check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messaging/compose_dialogs.h"

namespace {

using namespace core::messaging;
using Strings = std::vector<std::u16string>;

// There are eight memo slots. A ninth part is not shown and sets the hint instead. Fewer parts
// leave the remaining memos empty, and exactly eight parts give no hint.
TEST(Preview, NinePhsPartsShowEightMemosAndTheHint) {
  TPartList parts;
  for (int k = 1; k <= 9; ++k) parts.push_back(u"part" + std::u16string(1, static_cast<char16_t>(u'0' + k)));
  const TPreviewPage page = PreviewParts(parts);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(page.Memos[static_cast<std::size_t>(k)], parts[static_cast<std::size_t>(k)]);
  EXPECT_EQ(page.Hint, u"第九条以后的内容不再展示，请谅解！");

  const TPreviewPage two = PreviewParts({u"a", u"b"});
  EXPECT_EQ(two.Memos[0], u"a");
  EXPECT_EQ(two.Memos[1], u"b");
  for (int k = 2; k < 8; ++k) EXPECT_EQ(two.Memos[static_cast<std::size_t>(k)], u"");
  EXPECT_EQ(two.Hint, u"");
  EXPECT_EQ(PreviewParts(TPartList(8, u"x")).Hint, u"") << "eight parts fit";
}

// PreviewOperator turns a radio item index into the operator index used by the counts and limits.
// Items 0 and 1 swap, while items 2 and 3 map to themselves.
TEST(Preview, RadioItemsNameTheirOperators) {
  // "中国移动手机", "中国联通手机", "中国电信手机", "小灵通" -> Mobile, Unicom, Telecom, PHS.
  EXPECT_EQ(PreviewOperator(0), 1);
  EXPECT_EQ(PreviewOperator(1), 0);
  EXPECT_EQ(PreviewOperator(2), 2);
  EXPECT_EQ(PreviewOperator(3), 3);
}

// The first reply line is a header. Every other line is "id,parent,name,count", and the count is
// everything after the third comma, so "5,extra" is not a number and gives -1. ParentIndex is the
// position of the group whose id equals the parent id, or -1 when no group matches. NodeText shows
// the name with the count in parentheses.
TEST(NumberLibrary, GroupsAndTheirParents) {
  const Strings reply = {u"header", u"10,-1,客户,120", u"11,10,VIP,20", u"12,99,孤儿,x", u"13,11,金卡,5,extra"};
  const auto groups = ParseMobileLibGroups(reply);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].GroupID, u"10");
  EXPECT_EQ(groups[0].ParentID, u"-1");
  EXPECT_EQ(groups[0].GroupName, u"客户");
  EXPECT_EQ(groups[0].MobileCount, 120);
  EXPECT_EQ(groups[0].ParentIndex, -1);
  EXPECT_EQ(groups[0].NodeText(), u"客户(120)");
  EXPECT_EQ(groups[1].ParentIndex, 0);
  EXPECT_EQ(groups[2].ParentIndex, -1) << "no such parent: a root";
  EXPECT_EQ(groups[2].MobileCount, -1) << "a count that is not a number";
  EXPECT_EQ(groups[3].ParentIndex, 1);
  EXPECT_EQ(groups[3].MobileCount, -1) << "the rest after the third comma is the count";
  EXPECT_TRUE(ParseMobileLibGroups({u"header"}).empty());
  EXPECT_TRUE(ParseMobileLibGroups({}).empty());
}

// The first line is skipped as a header. Each number is everything after the first comma, so a
// second comma stays in the number and a line with no comma gives an empty string.
TEST(NumberLibrary, NumbersAreTheTextAfterTheFirstComma) {
  EXPECT_EQ(ParseLibraryMobiles({u"h", u"1,13912345678", u"2,13012345678,x", u"nocomma"}),
            (Strings{u"13912345678", u"13012345678,x", u""}));
}

// CheckLibrarySelection returns no value when the selection is accepted and an error text
// otherwise. A null group, text that is not a number, and counts outside 1 to the group's
// MobileCount (50 here) are refused.
TEST(NumberLibrary, PickerNeedsAGroupAndACountWithinIt) {
  TMobileLibGroup g;
  g.MobileCount = 50;
  struct Case {
    const TMobileLibGroup* group;
    std::u16string count;
    bool ok;
  } const cases[] = {{nullptr, u"5", false}, {&g, u"0", false},  {&g, u"1", true},  {&g, u"50", true},
                     {&g, u"51", false},     {&g, u"-3", false}, {&g, u"abc", false}, {&g, u"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.count.begin(), c.count.end()));
    EXPECT_EQ(!CheckLibrarySelection(c.group, c.count).has_value(), c.ok);
  }
  EXPECT_EQ(CheckLibrarySelection(&g, u"51"), u"选用号码个数应在1到50之间！");
}

}  // namespace
