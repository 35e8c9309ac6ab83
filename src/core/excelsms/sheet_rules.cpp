/*
 * Holds the spreadsheet page's window-free rules as plain functions. JudgeRow picks a row's
 * verdict, and the three line builders wrap the sheet row number in fixed text. The remaining
 * functions build the page's schedule text, step the sequence value and choose the cost and
 * closing notices.
 */
#include "core/excelsms/sheet_rules.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "base/text/decimal.h"

namespace core::excelsms {
namespace {

using base::text::Decimal;
using base::text::Padded;

// The row number appears as decimal text between the fixed leading character and the caller's
// trailing text.
std::u16string RowLine(int sheetRow, const char16_t* rest) { return u"第" + Decimal(sheetRow) + rest; }

}  // namespace

TRowVerdict JudgeRow(std::u16string_view number, std::u16string_view text, const TgParams& params,
                     const core::messaging::TPrefixTable& prefixes) {
  if (number.empty()) return TRowVerdict::Skip;
  // The operator index is used directly as the index into params' length limits.
  const int op = prefixes.Carrier(number);
  if (static_cast<long long>(text.size()) > params.SMSLengthLimit[static_cast<std::size_t>(op)])
    return TRowVerdict::TooLong;
  // Because length is tested first, a too-long text with an invalid number is reported as TooLong.
  if (!prefixes.IsValid(number)) return TRowVerdict::InvalidNumber;
  return TRowVerdict::Accept;
}

std::u16string TooLongLine(int sheetRow) { return RowLine(sheetRow, u"行短信超出可发送长度，无法导入！"); }
std::u16string InvalidNumberLine(int sheetRow) { return RowLine(sheetRow, u"行短信号码无效,无法导入！"); }
std::u16string RowFailedLine(int sheetRow) { return RowLine(sheetRow, u"行数据由于数据不符合标准无法导入！"); }

std::u16string SheetScheduleTime(const TSchedule& s) {
  // An empty schedule text stands for sending at once.
  if (!s.Checked) return u"";
  // Hour and minute are appended as given, without padding; only year, month and day go through
  // Padded.
  return Padded(s.Year, 4) + u"-" + Padded(s.Month, 2) + u"-" + Padded(s.Day, 2) + u" " + s.Hour + u":" +
         s.Minute + u":00";
}

std::u16string NextSequence(std::u16string_view sequence) {
  std::string digits;
  for (const char16_t c : sequence) {
    // Any character above 0x7F is refused here, so each char copied into `digits` is plain ASCII
    // for from_chars.
    if (c > 0x7F) throw std::invalid_argument("sequence is not a number");
    digits.push_back(static_cast<char>(c));
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) throw std::overflow_error("sequence is out of range");
  // An empty text, a partial parse or trailing characters all raise invalid_argument. from_chars
  // accepts a leading minus, so "-5" gives "-4".
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
    throw std::invalid_argument("sequence is not a number");
  // Raising at the largest value keeps value + 1 from overflowing.
  if (value == std::numeric_limits<std::int64_t>::max()) throw std::overflow_error("sequence is out of range");
  return Decimal(value + 1);
}

std::optional<TNotice> CostRefusal(int rows, double balance) {
  // Each row counts as one unit against the balance: 10 rows with a balance of 10 pass, and 11
  // rows are refused.
  if (static_cast<double>(rows) <= balance) return std::nullopt;
  return TNotice{TNotice::TKind::Warning, u"您当前的余额不足以发送这批短信，请您充值或重新调整要发送的短信！"};
}

TNotice SendClosingNotice(int stillListed, std::u16string_view reason) {
  if (stillListed > 0) {
    std::u16string text = u"发送完毕，仍然处于表格中的短信是未发送成功的短信，请您重新发送！";
    // The reason goes on its own line, and only when the service gave one.
    if (!reason.empty()) text += u"\r\n" + std::u16string(reason);
    return TNotice{TNotice::TKind::Warning, text};
  }
  return TNotice{TNotice::TKind::Info, u"发送完毕，请到历史记录中查看已发送短信！"};
}

}  // namespace core::excelsms
