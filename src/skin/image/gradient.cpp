/*
 * Builds colour ramps and caches them in a ring of slots that GetGradient searches before making a
 * new ramp. GradientSpan works out which one-pixel strips of a rectangle fall inside a clip range.
 */
#include "skin/image/gradient.h"

#include <algorithm>
#include <stdexcept>

namespace skin {

std::vector<TColor> MakeGradient(int count, TColor from, TColor to) {
  if (count < 1) throw std::invalid_argument("imgutil: gradient needs at least one colour");
  const int n = count - 1;
  auto channel = [n](int f, int t, int i) {
    if (n < 1) return f + (t - f) / 2;
    // Example: 3 entries from 0 to 255 give 0, (255 + 1) / 2 = 128 and (510 + 1) / 2 = 255.
    return f + ((t - f) * i + n / 2) / n;
  };
  std::vector<TColor> ramp(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    ramp[static_cast<std::size_t>(i)] =
        MakeColor(channel(RedOf(from), RedOf(to), i), channel(GreenOf(from), GreenOf(to), i),
                  channel(BlueOf(from), BlueOf(to), i));
  }
  return ramp;
}

int TGradientCache::GetGradient(int count, TColor from, TColor to) {
  if (count < 1) throw std::invalid_argument("imgutil: gradient needs at least one colour");
  // Slots are searched from the highest index down, and the first full match is returned.
  for (int slot = kSlots - 1; slot >= 0; --slot) {
    const TSlot& s = slots_[static_cast<std::size_t>(slot)];
    // A used slot always holds at least one colour, so an empty ramp marks a slot never filled.
    if (!s.ramp.empty() && s.count == count && s.from == from && s.to == to) return slot;
  }
  const int slot = next_;
  next_ = (next_ + 1) % kSlots;
  // The slot at next_ is overwritten whatever it holds, which ends the validity of any index
  // handed out for it before.
  slots_[static_cast<std::size_t>(slot)] = TSlot{count, from, to, MakeGradient(count, from, to)};
  return slot;
}

TGradientSpan GradientSpan(int rectStart, int rectEnd, int clipStart, int clipEnd) {
  TGradientSpan span;
  span.size = rectEnd - rectStart;
  if (span.size < 1) return span;
  span.first = std::max(0, clipStart - rectStart);
  // Example: rectangle 10..30 and clip 15..25 give size 20, first 5 and last 20 - 1 - 5 = 14, so
  // strips 5 to 14 cover pixels 15 to 24.
  span.last = span.size - 1 - std::max(0, rectEnd - clipEnd);
  return span;
}

}  // namespace skin
