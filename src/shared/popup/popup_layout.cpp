/*
 * Geometry and colour helpers for the pop-up notices, with no window involved: slot offsets,
 * slide-in rectangles, gradient row colours and centring, all taken from the header's constants.
 */
#include "shared/popup/popup_layout.h"

#include <cstdlib>
#include <initializer_list>

namespace shared {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c) {
  // Computed in 64 bits so that a * b cannot overflow. For example, 3 * 2 / 4 = 1.5 gives (6 + 2)
  // / 4 = 2, and -6 / 4 gives -2.
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(static_cast<long long>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int Channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

}  // namespace

TPopupOffset PopupSlotOffset(int slot) {
  // Slot 7 gives X = 1 * 200 = 200 and Y = 2 * 120 = 240.
  return {(slot / kPopupsPerColumn) * kPopupWidth, (slot % kPopupsPerColumn) * kPopupHeight};
}

TPopupRect SlideInBounds(const TWorkArea& area, TPopupOffset offset, int step) {
  const int left = area.Right - kPopupWidth - offset.X;
  return {left, area.Bottom - offset.Y - step, kPopupWidth, step};
}

std::uint32_t GradientColor(std::uint32_t from, std::uint32_t to, int step, int steps) {
  // This also keeps steps - 1 from being zero in the division below.
  if (steps <= 1) return from;
  std::uint32_t color = 0;
  for (const int shift : {0, 8, 16}) {
    const int a = Channel(from, shift);
    const int b = Channel(to, shift);
    const int value = a + MulDivRound(b - a, step - 1, steps - 1);
    color |= static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value) << shift;
  }
  return color;
}

int CentredOffset(int outer, int inner) {
  const int twice = outer - inner;
  const int half = twice / 2;
  // Division truncates toward zero: 49 gives half 24, which is kept as even; 51 gives 26; -3 gives
  // -2.
  if (twice % 2 == 0) return half;
  // An exact half: to the even neighbour.
  const int other = twice > 0 ? half + 1 : half - 1;
  return half % 2 == 0 ? half : other;
}

}  // namespace shared
