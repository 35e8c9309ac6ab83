// Colour ramps for gradient fills, kept in a ring of 16 slots so repaints
// reuse them, and the geometry of a gradient fill clipped to a visible box.
#pragma once

#include <array>
#include <vector>

#include "skin/image/color.h"

namespace skin {

// A ramp of `count` colours from `from` to `to` (both RGB). Entry i of n + 1
// has per channel from + ((to - from) * i + n div 2) div n, truncating toward
// zero; a single entry is the midpoint. Throws std::invalid_argument for a
// count below 1.
std::vector<TColor> MakeGradient(int count, TColor from, TColor to);

class TGradientCache {
 public:
  static constexpr int kSlots = 16;

  // Index of the slot holding the ramp for this request, made in the next
  // slot of the ring (oldest first) when no slot holds it. A slot index stays
  // valid until the ring comes round to it again.
  int GetGradient(int count, TColor from, TColor to);
  const std::vector<TColor>& Ramp(int slot) const { return slots_.at(static_cast<std::size_t>(slot)).ramp; }

 private:
  struct TSlot {
    int count = 0;
    TColor from = 0;
    TColor to = 0;
    std::vector<TColor> ramp;
  };
  std::array<TSlot, kSlots> slots_;
  int next_ = 0;
};

// Which one-pixel strips of a gradient along one axis are painted: the ramp
// spans the whole rectangle (`size` colours) while only strips first..last,
// the part inside the clip box, are drawn. Empty when nothing is visible.
struct TGradientSpan {
  int size = 0;
  int first = 0;
  int last = -1;
  bool Empty() const { return size < 1 || last < first; }
};
TGradientSpan GradientSpan(int rectStart, int rectEnd, int clipStart, int clipEnd);

}  // namespace skin
