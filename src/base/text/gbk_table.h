// The code page 936 table shared by the GBK decoder and encoder.
#pragma once

namespace base::text::detail {

inline constexpr int kGbkFirstLead = 0x81;
inline constexpr int kGbkLeadCount = 0xFE - 0x81 + 1;
inline constexpr int kGbkFirstTrail = 0x40;
inline constexpr int kGbkTrailCount = 0xFE - 0x40 + 1;

// UTF-16 unit of each lead/trail pair; 0 where the pair is not a character.
extern const char16_t kGbkDoubleByte[kGbkLeadCount][kGbkTrailCount];

}  // namespace base::text::detail
