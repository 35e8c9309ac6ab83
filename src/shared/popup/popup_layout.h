// Where pop-up notices go and how they look, as plain numbers: the slot
// offsets, the gradient's colours, the centred message and the slide steps.
#pragma once

#include <cstdint>

namespace shared {

inline constexpr int kPopupWidth = 200;
inline constexpr int kPopupHeight = 120;
inline constexpr int kPopupsPerColumn = 5;

struct TPopupOffset {
  int X = 0;  // from the work area's right edge
  int Y = 0;  // from the work area's bottom edge
  bool operator==(const TPopupOffset&) const = default;
};

// Five boxes stack upwards at the right edge, then a new column to the left.
TPopupOffset PopupSlotOffset(int slot);

struct TPopupRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TPopupRect&) const = default;
};

struct TWorkArea {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The box's bounds after `step` of the slide-in (1 to kPopupHeight): it
// grows upwards from the work area's bottom edge, raised by its slot, and
// ends exactly kPopupHeight high.
TPopupRect SlideInBounds(const TWorkArea& area, TPopupOffset offset, int step);

// A colour (0x00BBGGRR) between From and To: step 1 gives From, step Steps
// gives To; each channel moves by (To - From) * (Step - 1) / (Steps - 1),
// rounded to the nearest integer.
std::uint32_t GradientColor(std::uint32_t from, std::uint32_t to, int step, int steps);

// Half the difference, to the nearest integer, halves to the even neighbour.
int CentredOffset(int outer, int inner);

}  // namespace shared
