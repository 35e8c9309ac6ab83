// Group tokens of a contact under delete, move and copy.
#include <gtest/gtest.h>

#include "core/addressbook/group_tokens.h"

namespace core::addressbook {
namespace {

TEST(GroupTokens, DeleteRemovesEveryTokenOfTheGroup) {
  struct Case {
    const char16_t* groups;
    int id;
    const char16_t* rest;
  };
  const Case cases[] = {
      {u"(3)(7)", 3, u"(7)"},   // shown under group 3
      {u"(3)(7)", 7, u"(3)"},   // shown under group 7
      {u"(3)", 3, u""},         // only member of 3: nothing left, the row goes
      {u"(3)(7)(3)", 3, u"(7)"},
      {u"(13)(3)", 3, u"(13)"},  // "(3)" is not part of "(13)"
      {u"((3)3))", 3, u")"},     // a token the removal joins goes too
      {u"(7)", 3, u"(7)"},
      {u"", 3, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveGroupToken(c.groups, c.id), c.rest) << c.id;
}

TEST(GroupTokens, MoveReplacesTheTokenInPlace) {
  struct Case {
    const char16_t* groups;
    int from, to;
    const char16_t* after;
  };
  const Case cases[] = {
      {u"(3)(7)", 3, 9, u"(9)(7)"},
      {u"(7)(3)", 3, 9, u"(7)(9)"},
      {u"(3)(9)", 3, 9, u"(9)"},       // already in 9: only leaves 3
      {u"(9)(3)(3)", 3, 9, u"(9)"},
      {u"(3)(5)(3)", 3, 9, u"(9)(5)"},  // no second (3) left behind
      {u"(7)", 3, 9, u"(7)"},           // not in 3: untouched
      {u"(13)", 3, 9, u"(13)"},
      {u"", 3, 9, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveGroupToken(c.groups, c.from, c.to), c.after) << c.from << "->" << c.to;
}

TEST(GroupTokens, CopyNeverDoublesAToken) {
  struct Case {
    const char16_t* groups;
    int to;
    const char16_t* after;
  };
  const Case cases[] = {
      {u"(3)", 7, u"(3)(7)"},
      {u"(3)(7)", 7, u"(3)(7)"},
      {u"(13)", 3, u"(13)(3)"},
      {u"", 5, u"(5)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyGroupToken(c.groups, c.to), c.after) << c.to;
}

TEST(GroupTokens, MembershipAndPattern) {
  EXPECT_TRUE(HasGroupToken(u"(3)(7)", 7));
  EXPECT_FALSE(HasGroupToken(u"(13)(17)", 3));
  EXPECT_EQ(GroupLikePattern(12), u"%(12)%");
  EXPECT_EQ(GroupToken(-1), u"(-1)");
}

}  // namespace
}  // namespace core::addressbook
