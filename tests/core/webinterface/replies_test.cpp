// Decoding of the service's status and login replies.
#include <gtest/gtest.h>

#include "core/webinterface/login_reply.h"
#include "core/webinterface/status_reply.h"
#include "core/webinterface/str_to_int_safe.h"

namespace {

using namespace core;

TEST(StrToIntSafe, DecimalInt32OrMinusOne) {
  const struct {
    std::u16string text;
    int value;
  } cases[] = {
      {u"0", 0},
      {u"1234", 1234},
      {u"-17", -17},
      {u"+5", 5},
      {u"  42", 42},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", -1},
      {u"-2147483649", -1},
      {u"99999999999999999999", -1},
      {u"", -1},
      {u" ", -1},
      {u"-", -1},
      {u"12a", -1},
      {u"42 ", -1},
      {u"0x1F", -1},
      {u"１２", -1},  // full-width digits are no decimal number
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToIntSafe(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_EQ(ParseInt32(u"-1"), -1);
  EXPECT_EQ(ParseInt32(u"abc"), std::nullopt) << "a failure is told apart from a written -1";
}

TEST(StatusReply, DigitSeparatorPayload) {
  const struct {
    std::u16string reply;
    int status;
    std::u16string payload;
  } cases[] = {
      {u"0,1234", 0, u"1234"},
      {u"2,帐户余额不足", 2, u"帐户余额不足"},
      {u"", -1, u""},
      {u"x,abc", -1, u"abc"},
      {u"0", 0, u""},
      {u"7,", 7, u""},
      {u"3；全角分隔", 3, u"全角分隔"},            // any separator, also a Chinese one
      {u"1\U0001F600rest", 1, u"rest"},             // a separator outside the basic plane is skipped whole
      {u"12,3", 1, u",3"},                          // only the first character is the status
      {u"0,line1\r\nline2", 0, u"line1\r\nline2"},
  };
  for (const auto& c : cases) {
    const TStatusReply r = DecodeStatusReply(c.reply);
    EXPECT_EQ(r.Status, c.status) << std::string(c.reply.begin(), c.reply.end());
    EXPECT_EQ(r.Payload, c.payload) << std::string(c.reply.begin(), c.reply.end());
  }
}

TEST(StatusReply, OnlyANumberIsABalance) {
  EXPECT_EQ(BalanceOf(u"1234"), 1234);
  EXPECT_EQ(BalanceOf(u"0"), 0);
  EXPECT_EQ(BalanceOf(u"abc"), std::nullopt);
  EXPECT_EQ(BalanceOf(u""), std::nullopt);
  EXPECT_EQ(BalanceOf(u"12条"), std::nullopt);
}

TEST(LoginReply, FullPayloadFillsEveryField) {
  const TLoginReply r = ParseLoginPayload(u"1,1234|5|5000|2|60|65|66|50");
  EXPECT_EQ(r.Flag, 1);
  EXPECT_EQ(r.Balance, 1234);
  EXPECT_EQ(r.SmallCount, 5);
  EXPECT_EQ(r.SmallLimit, 5000);
  EXPECT_EQ(r.Field4, 2);
  EXPECT_EQ(r.SMSLengthLimit, (std::array<int, 4>{60, 65, 66, 50}));
}

TEST(LoginReply, MissingFieldsAreMinusOneAndLengthsKeepTheirDefaults) {
  const struct {
    std::u16string payload;
    int flag;
    std::optional<int> balance;
    int smallCount, smallLimit, field4;
    std::array<int, 4> lengths;
  } cases[] = {
      // Short replies: the fields after the last '|' are missing and the last
      // value is read from the remaining text as the eighth field.
      {u"0,88|3", 0, 88, -1, -1, -1, {70, 70, 70, 3}},
      {u"1,88", 1, std::nullopt, -1, -1, -1, {70, 70, 70, 88}},
      {u"1,10|100|100|0|70", 1, 10, 100, 100, 0, {70, 70, 70, 70}},
      {u"1,10|100|100|0|64|63", 1, 10, 100, 100, 0, {64, 70, 70, 63}},
      {u"1,500|4|5000|1|60|61|62", 1, 500, 4, 5000, 1, {60, 61, 70, 62}},
      // Lengths that would make splitting divide by zero or go backwards.
      {u"1,7|1|2|3|0|-5||x", 1, 7, 1, 2, 3, {70, 70, 70, 56}},
      // A balance that is no number is no balance.
      {u"1,abc|1|2|3|70|70|70|56", 1, std::nullopt, 1, 2, 3, {70, 70, 70, 56}},
      // Surplus fields stay in the eighth, which is then no length.
      {u"1,1|2|3|4|61|62|63|64|65", 1, 1, 2, 3, 4, {61, 62, 63, 56}},
      {u"", -1, std::nullopt, -1, -1, -1, {70, 70, 70, 56}},
      {u"x", -1, std::nullopt, -1, -1, -1, {70, 70, 70, 56}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.payload.begin(), c.payload.end()));
    const TLoginReply r = ParseLoginPayload(c.payload);
    EXPECT_EQ(r.Flag, c.flag);
    EXPECT_EQ(r.Balance, c.balance);
    EXPECT_EQ(r.SmallCount, c.smallCount);
    EXPECT_EQ(r.SmallLimit, c.smallLimit);
    EXPECT_EQ(r.Field4, c.field4);
    EXPECT_EQ(r.SMSLengthLimit, c.lengths);
  }
}

}  // namespace
