// View names that can be files of their own.
#include <gtest/gtest.h>

#include "core/addressbook/view_names.h"

namespace core::addressbook {
namespace {

// Blank names, path or wildcard characters, a leading or trailing dot, and device names (even with
// an extension) are refused, while COM10 and an apostrophe pass. A duplicate is found ignoring
// case, and the two grid names count as taken even though they are not in the existing list.
TEST(ViewNames, NewNamesRefusedOrAccepted) {
  const std::vector<std::u16string> existing{u"通用视图", u"Sales"};
  struct Case {
    const char16_t* name;
    const char16_t* warning;  // u"" = accepted
  };
  const Case cases[] = {
      {u"客户视图", u""},
      {u"  ", u"请设定视图名称后再保存！"},
      {u"a/b", u"请设定视图名称后再保存！"},
      {u"..\\x", u"请设定视图名称后再保存！"},
      {u"a:b", u"请设定视图名称后再保存！"},
      {u"a*", u"请设定视图名称后再保存！"},
      {u"\"q\"", u"请设定视图名称后再保存！"},
      {u".hidden", u"请设定视图名称后再保存！"},
      {u"end.", u"请设定视图名称后再保存！"},
      {u"CON", u"请设定视图名称后再保存！"},
      {u"lpt1.txt", u"请设定视图名称后再保存！"},
      {u"COM10", u""},
      {u"sales", u"新建视图名称已经被占用，请重新设置！"},
      {u"通用视图", u"新建视图名称已经被占用，请重新设置！"},
      {u"GRDADDRESS", u"新建视图名称已经被占用，请重新设置！"},
      {u"grdCallHistory", u"新建视图名称已经被占用，请重新设置！"},
      {u"it's", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(NewViewNameProblem(c.name, existing), c.warning);
}

// Parsing accepts CRLF or LF and drops blank and whitespace-only lines; formatting ends every name
// with CRLF.
TEST(ViewNames, ListFileRoundTrip) {
  EXPECT_EQ(ParseViewList(u"通用视图\r\n客户\n\r\n  \nx"), (std::vector<std::u16string>{u"通用视图", u"客户", u"x"}));
  EXPECT_EQ(FormatViewList({u"a", u"b"}), u"a\r\nb\r\n");
  EXPECT_EQ(ParseViewList(FormatViewList({u"a", u"b"})), (std::vector<std::u16string>{u"a", u"b"}));
}

}  // namespace
}  // namespace core::addressbook
