// The spreadsheet-message page's rules, apart from any window: which sheet
// rows become waiting messages and the lines the refused ones leave, the
// schedule text this page sends, the sequence value that moves on with every
// accepted row, the cost check and the closing notice of a send.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/messaging/prefix_table.h"
#include "core/messaging/send_plan.h"
#include "core/params/params.h"

namespace core::excelsms {

using core::messaging::TNotice;
using core::messaging::TSchedule;

// The page's help text, with its four leading blanks.
inline constexpr char16_t kHelpText[] =
    u"    请您先通过“导出格式”导出Excel文件格式，按照导出格式充实内容后，使用“导入记录”导入到系统中。";
// The empty template's statement: the two titles and no rows.
inline constexpr char16_t kTemplateSql[] =
    u"SELECT sendlist as 手机号码,sendtext as 短信内容  FROM smssendList   where 1=2";
inline constexpr char16_t kExportedText[] = u"已经成功导出！";
inline constexpr char16_t kImportStartText[] = u"开始导入!";
inline constexpr char16_t kSendingCaption[] = u"正在发送短信";
inline constexpr char16_t kSendingLabel[] = u"短信发送进度：";

// What becomes of one sheet row.
enum class TRowVerdict {
  Skip,           // no number: passed over without a line
  TooLong,        // the text is longer than the number's operator allows
  InvalidNumber,  // the number fails the telephone-number test
  Accept,         // a waiting message
};

// The length is tested first (against params' limit for the operator the
// number belongs to), then the number; operator and validity by the table of
// params' prefix lists, built once for a whole sheet. Lengths count UTF-16
// code units.
TRowVerdict JudgeRow(std::u16string_view number, std::u16string_view text, const TgParams& params,
                     const core::messaging::TPrefixTable& prefixes);

// The import dialog's line for a refused row: "第" + row + "行..." for the
// two rejections and for a row the database would not take.
std::u16string TooLongLine(int sheetRow);
std::u16string InvalidNumberLine(int sheetRow);
std::u16string RowFailedLine(int sheetRow);

// The schedule as this page sends it: "YYYY-MM-DD" + " " + hour + ":" +
// minute + ":00"; empty when not checked.
std::u16string SheetScheduleTime(const TSchedule& schedule);

// The sequence value after an accepted row: the decimal text read as a
// 64-bit integer, plus one. Raises std::invalid_argument for a text that is
// no such number and std::overflow_error past the largest.
std::u16string NextSequence(std::u16string_view sequence);

// Set when `rows` messages cost more than the balance allows (each row is
// one message); the warning to show instead of sending.
std::optional<TNotice> CostRefusal(int rows, double balance);

// The closing notice of a send, by the rows still listed afterwards; the
// reason the service gave for the last refusal follows on its own line.
TNotice SendClosingNotice(int stillListed, std::u16string_view reason = {});

}  // namespace core::excelsms
