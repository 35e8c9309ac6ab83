// The service's textual status replies: a status digit, one separator
// character, then the payload ("0,1234" or "2,帐户余额不足").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct TStatusReply {
  // The digit as a number; -1 when the reply is empty or starts with
  // anything else.
  int Status = -1;
  // Everything after the separator; empty when the reply is shorter.
  std::u16string Payload;
};

TStatusReply DecodeStatusReply(std::u16string_view reply);

// The payload of a successful reply as the number of messages left, or
// nothing when it is no number (the balance must then stay as it was).
std::optional<int> BalanceOf(std::u16string_view payload);

}  // namespace core
