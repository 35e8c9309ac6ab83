// Numbers generated from a range of leading digits and a list of tails (the
// number-range dialog): for each tail, every prefix from Start to End, every
// middle of the width that makes 11 digits, then the tail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core::messaging {

// Most numbers one range may generate.
inline constexpr std::int64_t kSegmentNumberCap = 1000000;

// ",," folded to "," until none is left, one leading and one trailing comma
// dropped, then split at commas: ",,5,,67," gives "5" and "67". An empty
// text gives one empty tail.
std::vector<std::u16string> SplitTails(std::u16string_view tails);

struct TSegmentResult {
  std::vector<std::u16string> Numbers;
  std::u16string Error;  // non-empty: refused, nothing generated
};

// The prefix keeps the width of Start (leading zeros stay); the middle of
// each tail is 11 - length(Start) - length(tail) digits wide, and a tail that
// leaves a negative width generates nothing. End before Start generates
// nothing. Refused: an empty or non-digit Start or End, and a total above
// cap (checked before anything is generated).
TSegmentResult GenerateSegmentNumbers(std::u16string_view start, std::u16string_view end, std::u16string_view tails,
                                      std::int64_t cap = kSegmentNumberCap);

}  // namespace core::messaging
