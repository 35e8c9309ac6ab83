/*
 * Integer maths of a skinned scroll bar: MulDivRound scales lengths and positions, ControlBarThumb
 * and ScrollHitTest place the thumb and name the part under a point, and the drag routines turn
 * cursor movement back into thumb starts and positions. TListThumbDrag keeps the press-time values
 * and the last reported position, so Move adds a notice only when the position changes and Release
 * closes with two more.
 */
#include "skin/draw/scroll_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace skin {

int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t q = product / c;
  const std::int64_t r = product % c;
  // Half away from zero.
  if (std::llabs(r) * 2 >= std::llabs(static_cast<std::int64_t>(c))) q += ((product < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(q);
}

TThumbSpan ControlBarThumb(int trackLength, int arrowSize, const TScrollValues& v, bool leastThumb) {
  int range = v.Max - v.Min;
  if (range == 0) range = 9999999;
  const int inner = trackLength - 2 * arrowSize;
  int thumb = 0, start = 0;
  if (v.Page > 0) {
    // Example: inner 100, Page 11, range 100 gives a thumb of 10; Pos - Min of 50 then starts it
    // at 50 past the first arrow.
    thumb = MulDivRound(inner, v.Page - 1, range);
    if (thumb >= kMinThumb || !leastThumb) {
      start = MulDivRound(inner, v.Pos - v.Min, range) + arrowSize;
    } else {
      thumb = kMinThumb;
      start = MulDivRound(inner - kMinThumb, v.Pos - v.Min, range) + arrowSize;
    }
  } else {
    // Without a page the thumb is as long as an arrow, so it travels the track less three arrow
    // lengths.
    thumb = arrowSize;
    start = MulDivRound(trackLength - 3 * arrowSize, v.Pos - v.Min, range) + arrowSize;
  }
  // At Min the thumb sits right after the first arrow whatever the rounding gave.
  if (v.Pos == v.Min) start = arrowSize;
  return {start, start + thumb};
}

int ScrollHitTest(int along, int arrowSize, const TThumbSpan& thumb, int trackLength) {
  if (along < arrowSize) return kPartFirstArrow;
  if (along < thumb.Start) return kPartPageBefore;
  if (along < thumb.End) return kPartThumb;
  if (along < trackLength - arrowSize) return kPartPageAfter;
  return kPartSecondArrow;
}

int DraggedThumbStart(int downStart, int movement, int arrowSize, int trackLength, int thumbLength) {
  // The max keeps high at or above low, as std::clamp needs, when the thumb does not fit between
  // the arrows.
  const int high = std::max(arrowSize, trackLength - arrowSize - thumbLength);
  return std::clamp(downStart + movement, arrowSize, high);
}

int ListThumbPosition(int offset, int movement, int track, int thumb, const TScrollValues& v) {
  int d = std::max(0, offset + movement);
  int pos = v.Min;
  if (v.Page > 0) {
    const int room = track - thumb;
    if (d > room) d = room + 1;
    pos = MulDivRound(d, v.Max - v.Min - v.Page, room) + v.Min;
    // The position is held at most one past Max - Page.
    if (pos >= v.Max - v.Page) pos = v.Max - v.Page + 1;
  } else {
    d = std::min(d, track);
    pos = std::min(MulDivRound(d, v.Max - v.Min, track) + v.Min, v.Max);
  }
  return std::max(pos, v.Min);
}

void TListThumbDrag::Move(int movement) {
  const int pos = ListThumbPosition(offset_, movement, track_, thumb_, values_);
  // A move that lands on the same position reports nothing.
  if (pos == pos_) return;
  pos_ = pos;
  notices_.push_back({TScrollCode::ThumbTrack, pos, false});
}

void TListThumbDrag::Release() {
  notices_.push_back({TScrollCode::ThumbPosition, pos_, false});
  // The end notice is the only posted one and carries position 0.
  notices_.push_back({TScrollCode::EndScroll, 0, true});
}

}  // namespace skin
