// The customer card's group names from a group token list.
#include <gtest/gtest.h>

#include <string>

#include "core/calls/group_names.h"

namespace {

using core::calls::GroupIdsToNames;

TEST(GroupIdsToNames, NamesTheGroupsInTokenOrderSeparatedByOneComma) {
  const std::vector<core::calls::TGroupName> groups = {
      {u"1", u"朋友"}, {u"2", u"A"}, {u"3", u"O'Brien"}, {u"5", u"B"}, {u"12", u"同事"}};
  struct Case {
    std::u16string ids, names;
  } const cases[] = {
      {u"(2)(5)", u"A,B"},
      {u"(1)(3)", u"朋友,O'Brien"},
      {u"(5)(2)", u"B,A"},
      {u"(12)", u"同事"},  // not group 1 nor 2
      {u"(2)(99)", u"A,"},  // an id without a group gives an empty name
      {u"(99)(5)", u",B"},
      {u"()", u""},         // a customer saved with no group
      {u"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GroupIdsToNames(c.ids, groups), c.names) << std::string(c.ids.begin(), c.ids.end());
  EXPECT_EQ(GroupIdsToNames(u"(2)(5)", {}), u",");
}

}  // namespace
