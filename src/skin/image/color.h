// Skin colours: 32-bit values with red in the low byte, green in the second
// and blue in the third. A value with the sign bit set is a system colour
// whose low byte is the system colour index (0xFF000000 + index as written by
// the skin engine).
#pragma once

#include <cstdint>

namespace skin {

using TColor = std::uint32_t;

inline constexpr TColor kKeyColor = 0xFF00FF;  // transparent magenta
inline constexpr TColor kSystemColorFlag = 0x80000000U;

constexpr TColor MakeColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0; }
constexpr TColor SystemColor(int index) { return 0xFF000000U + static_cast<TColor>(index); }

// Looks up a system colour by index; the Windows side passes GetSysColor.
using TSystemColorLookup = TColor (*)(int index);

// A system colour resolved through `lookup`; any other colour as its RGB.
TColor ResolveColor(TColor color, TSystemColorLookup lookup);

// Blend of a and b, w being the share of a: a percentage when below 100,
// else per mille. System colours are resolved first.
TColor MixColor(TColor a, TColor b, int w, TSystemColorLookup lookup);

// Saturation measure: 200 for colours with every channel below 160, else
// 255 * (max - min) / max rounded half to even.
int ColorMetric(TColor color);

}  // namespace skin
