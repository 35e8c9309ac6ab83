/*
 * Resolves and blends skin colours through a system colour lookup passed in by the caller, and
 * measures a colour's saturation using integer rounding only.
 */
#include "skin/image/color.h"

#include <algorithm>

namespace skin {

TColor ResolveColor(TColor color, TSystemColorLookup lookup) {
  if (IsSystemColor(color)) return lookup(static_cast<int>(color & 0xFF)) & 0xFFFFFF;
  return color & 0xFFFFFF;
}

TColor MixColor(TColor a, TColor b, int w, TSystemColorLookup lookup) {
  a = ResolveColor(a, lookup);
  b = ResolveColor(b, lookup);
  // Example: w = 25 and w = 250 both give a 25 percent share of a; channels 200 and 0 give (0 * 75
  // + 200 * 25 + 50) / 100 = 50.
  const int scale = w < 100 ? 100 : 1000;
  auto channel = [&](int ca, int cb) { return ((cb * (scale - w) + ca * w + scale / 2) / scale) & 0xFF; };
  return MakeColor(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
             channel(BlueOf(a), BlueOf(b)));
}

int ColorMetric(TColor color) {
  const int r = RedOf(color);
  const int g = GreenOf(color);
  const int b = BlueOf(color);
  if (r < 160 && g < 160 && b < 160) return 200;
  const int mx = std::max({r, g, b});
  const int mn = std::min({r, g, b});
  if (mx == 0) return 0;
  // Exact rounding half to even of 255 * (mx - mn) / mx.
  const int numerator = 255 * (mx - mn);
  const int quotient = numerator / mx;
  const int remainder2 = 2 * (numerator % mx);
  // Example: 200, 100, 100 gives 25500 / 200 = 127, remainder 100. Twice the remainder equals mx
  // and 127 is odd, so the result is 128.
  if (remainder2 > mx || (remainder2 == mx && (quotient & 1) != 0)) return quotient + 1;
  return quotient;
}

}  // namespace skin
