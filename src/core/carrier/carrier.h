// Which operator a telephone number belongs to, and whether a text is
// acceptable as a recipient number, by the prefix lists of the settings.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/params/params.h"

namespace core {

// Operator codes used by all messaging code.
enum : std::uint8_t {
  kCarrierChinaUnicom = 0,
  kCarrierChinaMobile = 1,
  kCarrierChinaTelecom = 2,
  kCarrierFixedLine = 3,  // fixed line or PHS
};

// 3 for a number starting with "0" other than "013", "014", "015" and "018";
// otherwise the first list (Mobile, Unicom, Telecom) whose text contains the
// number's first three characters; China Mobile when none does.
std::uint8_t GetCarrier(std::u16string_view number, const TgParams& params = gParam);

// After trimming blanks and control characters: only ASCII decimal digits,
// and either 11 digits whose first three occur in one of the prefix lists, or
// 11 or 12 digits starting with "0".
bool IsValidPhoneNumber(std::u16string_view number, const TgParams& params = gParam);

}  // namespace core
