// Splitting a message into the parts each operator receives: the signature
// is appended to the text, and in multi-message mode each part may carry a
// page mark "(k/n)" for which room is taken from the part in advance.
// Lengths count UTF-16 code units; a cut never falls inside a surrogate pair.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace core::messaging {

inline constexpr int kOperatorCount = 4;  // 0 Unicom, 1 Mobile, 2 Telecom, 3 PHS

using TPartList = std::vector<std::u16string>;
using TPartLists = std::array<TPartList, kOperatorCount>;

// The text followed directly by the signature when it is used.
std::u16string ComposeContentWithSign(std::u16string_view content, std::u16string_view sign, bool useSign);

// "(" + k + "/" + n + ")".
std::u16string PageMark(int k, int n);

// Characters taken from each part for the marks of an n-part message: none
// for one part, 5 for 2-9, 7 for 10-99, 13 from 100 on (more once the mark
// itself would be longer).
int MarkRoom(int pages);

enum class TSplitError {
  None,
  LimitNotPositive,  // the operator's limit is 0 or negative
  NoRoom,            // the marks (or a surrogate pair) leave no room for text
};

struct TPageCount {
  int Pages = 0;       // 0 for an empty text or on error
  int PartLength = 0;  // characters of text per part
  TSplitError Error = TSplitError::None;
};

// Parts of `full` (text and signature together) for one operator's limit.
// With page marks the room is recomputed until the mark band stops changing,
// so no part with its mark is longer than the limit.
TPageCount CalcPageCount(std::u16string_view full, int limit, bool usePage);

// The parts of `full` for one count: slices of PartLength characters (one
// shorter where a cut would split a surrogate pair), each followed by its
// mark when usePage and there are several parts. Empty on error.
TPartList SplitContent(std::u16string_view full, const TPageCount& count, bool usePage);

struct TSplitInput {
  std::u16string Content;  // the message text
  std::u16string Sign;     // the signature text
  bool UseSign = false;    // the signature is appended
  bool UsePage = false;    // page marks in multi mode
  std::array<int, kOperatorCount> Limits{};  // single-message limit per operator
};

struct TSplitResult {
  TPartLists PartLists;
  std::array<TPageCount, kOperatorCount> Counts{};
  // The first operator whose limit gave no parts for a non-empty text, -1 when none.
  int FirstError() const;
};

// One split per operator, in operator order.
TSplitResult SplitContentByOperator(const TSplitInput& input);

// The warning for an operator whose limit cannot split the text.
std::u16string SplitErrorText(int op, int limit, TSplitError error);

// The operator's name as the compose page writes it: 联通, 移动, 电信, 小灵通.
std::u16string_view OperatorName(int op);

}  // namespace core::messaging
