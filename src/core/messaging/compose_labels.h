// The compose page's counters and guards as values: the texts of its labels,
// whether another character may be typed in single-message mode, and whether
// single-message mode may be chosen.
#pragma once

#include <array>
#include <string>

#include "core/messaging/split.h"

namespace core::messaging {

// lblMobileCount: the count in decimal.
std::u16string CountLabelText(int count);

// lblLength. Single mode: length, the characters left (may be negative) and
// the limit; multi mode: the length only.
std::u16string LengthLabelText(int length, bool singleMode, int lengthLimit, int signLength);

// lblLengthLimit: the limits in the order Mobile, Unicom, Telecom, PHS.
std::u16string LengthLimitLabelText(const std::array<int, kOperatorCount>& limits);

// Single mode takes no further typed character once the text and the
// signature fill the limit (backspace is always taken).
bool CanTypeInSingleMode(int length, int lengthLimit, int signLength);

// Single mode may be chosen while text and signature fit the limit;
// otherwise the page warns with kTooLongForSingleText and stays in multi mode.
bool FitsSingleMode(int length, int lengthLimit, int signLength);
inline constexpr char16_t kTooLongForSingleText[] =
    u"当前输入的短信内容长度已经超出一条短信，请您修改短信内容后再选择！";

}  // namespace core::messaging
