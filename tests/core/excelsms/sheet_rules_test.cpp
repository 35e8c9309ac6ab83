// The spreadsheet-message rules: which rows an import takes, the lines of
// the refused ones, the schedule text, the sequence rule, the cost check and
// the closing notice.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/excelsms/sheet_rules.h"
#include "core/messaging/messaging_params.h"

namespace core::excelsms {
namespace {

using messaging_test::DefaultParams;

TEST(SheetRows, EachRowIsJudgedByTheLimitOfItsOwnOperator) {
  // Different limits per operator, so a row judged by another operator's
  // limit comes out differently.
  TgParams params = DefaultParams();
  params.SMSLengthLimit = {60, 70, 65, 56};  // Unicom, Mobile, Telecom, fixed line/PHS
  const struct {
    const char16_t* number;
    std::size_t length;
    TRowVerdict verdict;
  } cases[] = {
      {u"", 10, TRowVerdict::Skip},
      {u"", 500, TRowVerdict::Skip},  // no number: passed over whatever the text
      {u"13800000001", 70, TRowVerdict::Accept},
      {u"13800000001", 71, TRowVerdict::TooLong},
      {u"13000000002", 60, TRowVerdict::Accept},
      {u"13000000002", 61, TRowVerdict::TooLong},
      {u"18900000003", 65, TRowVerdict::Accept},
      {u"18900000003", 66, TRowVerdict::TooLong},
      {u"01062345678", 56, TRowVerdict::Accept},
      {u"01062345678", 57, TRowVerdict::TooLong},
      {u"12345", 10, TRowVerdict::InvalidNumber},
      {u"1380000000a", 10, TRowVerdict::InvalidNumber},
      {u"12345", 71, TRowVerdict::TooLong},  // the length is looked at first
      {u"13800000001", 0, TRowVerdict::Accept},
      {u" 13800000001 ", 5, TRowVerdict::Accept},  // the number test trims blanks
  };
  const core::messaging::TPrefixTable prefixes(params);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number, c.number + std::char_traits<char16_t>::length(c.number)) + " / " +
                 std::to_string(c.length));
    EXPECT_EQ(JudgeRow(c.number, std::u16string(c.length, u'字'), params, prefixes), c.verdict);
  }
}

TEST(SheetRows, TheLinesNameTheSheetRow) {
  EXPECT_EQ(TooLongLine(5), u"第5行短信超出可发送长度，无法导入！");
  EXPECT_EQ(InvalidNumberLine(6), u"第6行短信号码无效,无法导入！");
  EXPECT_EQ(RowFailedLine(12), u"第12行数据由于数据不符合标准无法导入！");
}

TEST(SheetSchedule, DateBlankHourMinuteAndZeroSeconds) {
  const struct {
    TSchedule schedule;
    const char16_t* expected;
  } cases[] = {
      {{true, 2024, 5, 1, u"09", u"30"}, u"2024-05-01 09:30:00"},
      {{true, 2025, 12, 31, u"23", u"55"}, u"2025-12-31 23:55:00"},
      {{true, 2024, 5, 1, u"00", u"00"}, u"2024-05-01 00:00:00"},
      {{false, 2024, 5, 1, u"09", u"30"}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetScheduleTime(c.schedule), c.expected);
}

TEST(SheetSequence, MovesOnByOneAsA64BitNumber) {
  const struct {
    const char16_t* from;
    const char16_t* to;
  } cases[] = {
      {u"20240501093000123", u"20240501093000124"},
      {u"20240501093000999", u"20240501093001000"},  // a number, not a clock: no wrap into seconds
      {u"99999999999999999", u"100000000000000000"},
      {u"0", u"1"},
      {u"9223372036854775806", u"9223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextSequence(c.from), c.to);
  EXPECT_THROW(NextSequence(u""), std::invalid_argument);
  EXPECT_THROW(NextSequence(u"2024-05-01"), std::invalid_argument);
  EXPECT_THROW(NextSequence(u"１２"), std::invalid_argument);
  EXPECT_THROW(NextSequence(u"9223372036854775807"), std::overflow_error);
  EXPECT_THROW(NextSequence(u"99999999999999999999"), std::overflow_error);
}

TEST(SheetCost, EveryRowIsOneMessageAndAnEqualBalancePasses) {
  EXPECT_FALSE(CostRefusal(10, 10).has_value());
  EXPECT_FALSE(CostRefusal(0, 0).has_value());
  EXPECT_FALSE(CostRefusal(3, 3.5).has_value());
  const auto refused = CostRefusal(10, 9);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->Kind, TNotice::TKind::Warning);
  EXPECT_EQ(refused->Text, u"您当前的余额不足以发送这批短信，请您充值或重新调整要发送的短信！");
  EXPECT_TRUE(CostRefusal(1, 0.5).has_value());
}

TEST(SheetSend, TheClosingNoticeSaysWhetherRowsAreLeft) {
  EXPECT_EQ(SendClosingNotice(0),
            (TNotice{TNotice::TKind::Info, u"发送完毕，请到历史记录中查看已发送短信！"}));
  EXPECT_EQ(SendClosingNotice(1),
            (TNotice{TNotice::TKind::Warning, u"发送完毕，仍然处于表格中的短信是未发送成功的短信，请您重新发送！"}));
  // The service's reason for the rows left follows on its own line.
  EXPECT_EQ(SendClosingNotice(2, u"用户名或密码错误"),
            (TNotice{TNotice::TKind::Warning,
                     u"发送完毕，仍然处于表格中的短信是未发送成功的短信，请您重新发送！\r\n用户名或密码错误"}));
  EXPECT_EQ(SendClosingNotice(0, u"用户名或密码错误"),
            (TNotice{TNotice::TKind::Info, u"发送完毕，请到历史记录中查看已发送短信！"}));
}

}  // namespace
}  // namespace core::excelsms
