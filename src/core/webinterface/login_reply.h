// The payload of a successful login reply: a flag digit, one separator,
// then "balance|small sends left|small-send limit|fourth value|" followed by
// the single-message lengths of operators 0 to 3.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace core {

// Characters per single message when the service gives none: the splitting
// of long messages divides by these, so they must never be 0 or negative.
inline constexpr std::array<int, 4> kDefaultSMSLengthLimit{70, 70, 70, 56};

struct TLoginReply {
  int Flag = -1;
  std::optional<int> Balance;  // nothing when the field is no number
  int SmallCount = -1;
  int SmallLimit = -1;
  int Field4 = -1;
  std::array<int, 4> SMSLengthLimit = kDefaultSMSLengthLimit;
};

// Fields that are missing or no number read as -1, except the balance (see
// above) and the lengths, which keep their defaults unless positive. A
// reply with fewer than eight fields leaves the fields after its last '|'
// missing and its last value goes to the eighth field; one with more leaves
// the surplus in the eighth, which then is no number.
TLoginReply ParseLoginPayload(std::u16string_view payload);

}  // namespace core
