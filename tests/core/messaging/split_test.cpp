// Splitting a message per operator with signature and page marks.
#include <gtest/gtest.h>

#include <string>

#include "core/messaging/split.h"
#include "messaging_params.h"

namespace {

using namespace core::messaging;
using messaging_test::Repeat;

// The mark is "(k/n)" with no padding, so its width grows with the digits of k and n.
TEST(PageMark, IsKOverNInBrackets) {
  EXPECT_EQ(PageMark(1, 2), u"(1/2)");
  EXPECT_EQ(PageMark(10, 11), u"(10/11)");
}

struct SplitCase {
  const char* name;
  int limit;
  std::u16string full;
  bool usePage;
  int pages;
  // Room left for text in each part: the limit minus the room kept for marks.
  int partLength;
  std::vector<std::u16string> parts;  // empty: not checked part by part
};

TEST(CalcPageCount, CasesOfTheSplittingRules) {
  const std::u16string a71 = Repeat(u'a', 71);
  const std::u16string sign = u"【签名0123456789】";  // 15 characters
  // 640 with marks: 70 gives 10 parts, room 7 leaves 63, giving 11; 630: 70 gives 9, room 5 leaves
  // 65 and 10 parts, room 7 then leaves 63, still exactly 10.
  const SplitCase cases[] = {
      {"70 characters fit one part, no mark", 70, Repeat(u'x', 70), true, 1, 70, {Repeat(u'x', 70)}},
      {"71 characters with marks", 70, a71, true, 2, 65,
       {Repeat(u'a', 65) + u"(1/2)", Repeat(u'a', 6) + u"(2/2)"}},
      {"71 characters without marks", 70, a71, false, 2, 70, {Repeat(u'a', 70), u"a"}},
      {"640 characters with marks: 10 at first, 11 at 63", 70, Repeat(u'b', 640), true, 11, 63, {}},
      {"630 characters with marks: the second count reaches 10, so the room grows to 7", 70, Repeat(u'c', 630), true,
       10, 63, {}},
      {"PHS limit 56, 100 characters with marks", 56, Repeat(u'd', 100), true, 2, 51,
       {Repeat(u'd', 51) + u"(1/2)", Repeat(u'd', 49) + u"(2/2)"}},
      {"limit 5 without marks", 5, u"abcdef", false, 2, 5, {u"abcde", u"f"}},
      {"limit 5 with marks but one part: no mark needed", 5, u"abcde", true, 1, 5, {u"abcde"}},
      {"nothing to split", 70, u"", true, 0, 70, {}},
      {"a surrogate pair at the cut stays whole", 70, Repeat(u'e', 69) + u"\U0001F600" + u"f", false, 2, 70,
       {Repeat(u'e', 69), u"\U0001F600f"}},
      {"a pair right after the cut is untouched", 70, Repeat(u'e', 70) + u"\U0001F600", false, 2, 70,
       {Repeat(u'e', 70), u"\U0001F600"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TPageCount count = CalcPageCount(c.full, c.limit, c.usePage);
    EXPECT_EQ(count.Error, TSplitError::None);
    EXPECT_EQ(count.Pages, c.pages);
    EXPECT_EQ(count.PartLength, c.partLength);
    const TPartList parts = SplitContent(c.full, count, c.usePage);
    EXPECT_EQ(static_cast<int>(parts.size()), c.pages);
    if (!c.parts.empty()) {
      EXPECT_EQ(parts, c.parts);
    }
    // Checked for every case, including those whose parts are not listed.
    for (const auto& p : parts) EXPECT_LE(static_cast<int>(p.size()), c.limit) << "a part with its mark";
  }
}

// Each refusal must give zero pages and no parts, so no empty part list is ever sent.
TEST(CalcPageCount, LimitsThatLeaveNoRoomAreRefused) {
  struct Case {
    int limit;
    bool usePage;
    std::u16string full;
    TSplitError error;
  } const cases[] = {
      {-1, false, u"hello", TSplitError::LimitNotPositive},
      {0, true, u"hello", TSplitError::LimitNotPositive},
      {0, false, u"", TSplitError::LimitNotPositive},
      {5, true, u"abcdef", TSplitError::NoRoom},  // two parts need 5 for "(1/2)": nothing left
      {1, false, u"\U0001F600", TSplitError::NoRoom},  // one unit cannot hold a pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const TPageCount count = CalcPageCount(c.full, c.limit, c.usePage);
    EXPECT_EQ(count.Error, c.error);
    EXPECT_EQ(count.Pages, 0);
    EXPECT_TRUE(SplitContent(c.full, count, c.usePage).empty()) << "never an empty part list later sent";
  }
  // SplitErrorText takes an operator index, the limit and the error; index 3 gives the PHS name
  // and index 0 the Unicom name in the text.
  EXPECT_EQ(SplitErrorText(3, 5, TSplitError::NoRoom), u"小灵通单条短信可发送字数为[5]，容纳不下短信内容和页码，无法拆分短信！");
  EXPECT_EQ(SplitErrorText(0, -1, TSplitError::LimitNotPositive), u"联通单条短信可发送字数为[-1]，无法拆分短信！");
}

// Every length and limit: parts joined without their marks give the text
// back, no part with its mark exceeds the limit, marks count 1..n.
TEST(SplitContent, PartsRebuildTheTextAndFitTheLimit) {
  // Limits include 6 and 13 or 14 near the mark room sizes; lengths go by 1 up to 200 and by 37 up
  // to 1500.
  for (int limit : {6, 8, 13, 14, 20, 56, 70}) {
    for (bool usePage : {false, true}) {
      for (int length = 0; length <= 1500; length += (length < 200 ? 1 : 37)) {
        std::u16string full;
        for (int i = 0; i < length; ++i) full += static_cast<char16_t>(u'a' + i % 26);
        // A surrogate pair in the middle makes cuts meet it at many offsets.
        if (length > 3) full[static_cast<std::size_t>(length / 2)] = 0xD83D, full[static_cast<std::size_t>(length / 2) + 1] = 0xDE00;
        const TPageCount count = CalcPageCount(full, limit, usePage);
        // Refused limit and length pairs are skipped; the refusal cases are checked in
        // LimitsThatLeaveNoRoomAreRefused.
        if (count.Error != TSplitError::None) continue;
        const TPartList parts = SplitContent(full, count, usePage);
        ASSERT_EQ(static_cast<int>(parts.size()), count.Pages) << limit << " " << length;
        std::u16string joined;
        for (std::size_t k = 0; k < parts.size(); ++k) {
          std::u16string p = parts[k];
          ASSERT_LE(static_cast<int>(p.size()), limit) << limit << " " << length << " " << k;
          if (usePage && parts.size() > 1) {
            const std::u16string mark = PageMark(static_cast<int>(k) + 1, static_cast<int>(parts.size()));
            ASSERT_GE(p.size(), mark.size());
            ASSERT_EQ(p.substr(p.size() - mark.size()), mark);
            p.resize(p.size() - mark.size());
          }
          ASSERT_FALSE(p.empty());
          ASSERT_FALSE(p.back() >= 0xD800 && p.back() <= 0xDBFF) << "a part ends inside a pair";
          joined += p;
        }
        ASSERT_EQ(joined, full) << limit << " " << length;
      }
    }
  }
}

TEST(SplitContentByOperator, EachOperatorGetsItsOwnParts) {
  TSplitInput in;
  // 100 units with marks: at 70, two parts of 65 and 35 text units; at PHS 56, 51 and 49.
  in.Content = Repeat(u'短', 100);
  in.UsePage = true;
  in.Limits = {70, 70, 70, 56};
  const TSplitResult r = SplitContentByOperator(in);
  for (int op = 0; op < 3; ++op) {
    ASSERT_EQ(r.PartLists[static_cast<std::size_t>(op)].size(), 2u);
    EXPECT_EQ(r.PartLists[static_cast<std::size_t>(op)][0], Repeat(u'短', 65) + u"(1/2)");
    EXPECT_EQ(r.PartLists[static_cast<std::size_t>(op)][1], Repeat(u'短', 35) + u"(2/2)");
  }
  EXPECT_EQ(r.PartLists[3], (TPartList{Repeat(u'短', 51) + u"(1/2)", Repeat(u'短', 49) + u"(2/2)"}));
  // -1 means no operator failed.
  EXPECT_EQ(r.FirstError(), -1);
}

TEST(SplitContentByOperator, SignatureEndsTheTextAcrossTheLastTwoParts) {
  TSplitInput in;
  in.Content = Repeat(u'x', 65);
  in.Sign = u"0123456789";
  in.UseSign = true;
  in.UsePage = false;
  in.Limits = {70, 70, 70, 70};
  const TSplitResult r = SplitContentByOperator(in);
  // 65 + 10 = 75 units exceed 70 without marks, so five signature units stay in the first part and
  // five go to the second.
  EXPECT_EQ(r.PartLists[1], (TPartList{Repeat(u'x', 65) + u"01234", u"56789"}));
  in.UseSign = false;
  EXPECT_EQ(SplitContentByOperator(in).PartLists[1], (TPartList{Repeat(u'x', 65)})) << "unused signature adds nothing";
  EXPECT_EQ(ComposeContentWithSign(u"abc", u"sig", true), u"abcsig");
  EXPECT_EQ(ComposeContentWithSign(u"abc", u"sig", false), u"abc");
}

// Only operator 3 has a bad limit; it is reported and gets an empty list while the others split
// normally.
TEST(SplitContentByOperator, AnOperatorWithABadLimitIsReportedAndGetsNoParts) {
  TSplitInput in;
  in.Content = u"hello";
  in.Limits = {70, 70, 70, 0};
  const TSplitResult r = SplitContentByOperator(in);
  EXPECT_EQ(r.FirstError(), 3);
  EXPECT_TRUE(r.PartLists[3].empty());
  EXPECT_EQ(r.PartLists[1], (TPartList{u"hello"}));
}

TEST(MarkRoom, BandsAndLongMarks) {
  // Room kept for marks: 0 for one part, 5 for 2–9 parts, 7 for 10–99, 13 from 100, and for very
  // large counts at least the widest mark.
  EXPECT_EQ(MarkRoom(1), 0);
  EXPECT_EQ(MarkRoom(2), 5);
  EXPECT_EQ(MarkRoom(9), 5);
  EXPECT_EQ(MarkRoom(10), 7);
  EXPECT_EQ(MarkRoom(99), 7);
  EXPECT_EQ(MarkRoom(100), 13);
  EXPECT_GE(MarkRoom(100000), static_cast<int>(PageMark(100000, 100000).size()));
}

}  // namespace
