// Where the parts of a skinned scroll bar lie and what a drag of its thumb
// scrolls to: the thumb of a scroll-bar control (with its 8-pixel least
// length), the part under a point, the painted thumb following the cursor,
// and the positions a dragged list thumb reports, one notice per change.
#pragma once

#include <optional>
#include <vector>

namespace skin {

// a * b / c rounded half away from zero, -1 when c is 0 (as the system's
// routine of that name does).
int MulDivRound(int a, int b, int c);

struct TScrollValues {
  int Min = 0, Max = 0, Page = 0, Pos = 0;
};

struct TThumbSpan {
  int Start = 0, End = 0;
};

// The least thumb length of a scroll-bar control with a page.
inline constexpr int kMinThumb = 8;

// The thumb of a scroll-bar control along its track (arrows included);
// without `leastThumb` a page's thumb may be shorter than kMinThumb.
TThumbSpan ControlBarThumb(int trackLength, int arrowSize, const TScrollValues& v, bool leastThumb = true);

// Parts of a bar: the first arrow, the second, the page before the thumb,
// the page after it, the thumb.
enum : int { kPartNone = -1, kPartFirstArrow = 0, kPartSecondArrow = 1, kPartPageBefore = 2, kPartPageAfter = 3,
             kPartThumb = 5 };
int ScrollHitTest(int along, int arrowSize, const TThumbSpan& thumb, int trackLength);

// The painted thumb's start while it is dragged: the start at the press
// moved by the cursor, kept between the arrows.
int DraggedThumbStart(int downStart, int movement, int arrowSize, int trackLength, int thumbLength);

// The position a dragged list thumb stands for. `track` is the bar's length
// between the arrows, `thumb` the thumb's length, `offset` the thumb's start
// within the track at the press.
int ListThumbPosition(int offset, int movement, int track, int thumb, const TScrollValues& v);

// The scroll notices of one thumb drag, in order: a thumb-track notice for
// every move that changes the position, then the thumb position at the
// release and the end of scrolling (posted).
enum class TScrollCode { ThumbTrack, ThumbPosition, EndScroll };
struct TScrollNotice {
  TScrollCode Code;
  int Pos;
  bool Posted;
  bool operator==(const TScrollNotice&) const = default;
};

class TListThumbDrag {
 public:
  TListThumbDrag(int offset, int track, int thumb, const TScrollValues& v)
      : offset_(offset), track_(track), thumb_(thumb), values_(v), pos_(v.Pos) {}
  // The cursor has moved this far along the bar since the press.
  void Move(int movement);
  // The button went up.
  void Release();
  const std::vector<TScrollNotice>& Notices() const { return notices_; }
  int Pos() const { return pos_; }

 private:
  int offset_, track_, thumb_;
  TScrollValues values_;
  int pos_;
  std::vector<TScrollNotice> notices_;
};

}  // namespace skin
