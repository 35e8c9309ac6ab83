/*
 * Builds the label texts and the two single-mode length guards from plain counts and limits.
 */
#include "core/messaging/compose_labels.h"

#include <string>

#include "base/text/decimal.h"

namespace core::messaging {

using base::text::Decimal;

std::u16string CountLabelText(int count) { return Decimal(count); }

std::u16string LengthLabelText(int length, bool singleMode, int lengthLimit, int signLength) {
  std::u16string text = u"当前短信长度：" + Decimal(length) + u"个字";
  if (!singleMode) return text;
  // Widened to long long so the subtraction cannot overflow int. The remainder may be negative:
  // with limit 70, signature 10 and length 65 the label shows -5.
  return text + u"；您还可以输入：" + Decimal(static_cast<long long>(lengthLimit) - signLength - length) +
         u"个字。包括签名在内，总长度为:" + Decimal(lengthLimit) + u"个字";
}

std::u16string LengthLimitLabelText(const std::array<int, kOperatorCount>& limits) {
  // The limits array is printed in the index order 1, 0, 2, 3.
  return u"单条短信可发送字数：移动[" + Decimal(limits[1]) + u"]，联通[" + Decimal(limits[0]) + u"]，电信[" +
         Decimal(limits[2]) + u"]，小灵通[" + Decimal(limits[3]) + u"]";
}

bool CanTypeInSingleMode(int length, int lengthLimit, int signLength) {
  // Strict less-than: with limit 70 and signature 10, typing is refused at length 60, while
  // FitsSingleMode still accepts 60 because 60 + 10 <= 70.
  return static_cast<long long>(length) < static_cast<long long>(lengthLimit) - signLength;
}

bool FitsSingleMode(int length, int lengthLimit, int signLength) {
  return static_cast<long long>(length) + signLength <= lengthLimit;
}

}  // namespace core::messaging
