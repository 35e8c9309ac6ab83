// The one geometry of the generated skins: picture sizes, frame counts and
// margins shared by the picture drawers and the ini writer.
#pragma once

namespace skingen::geometry {

// Window frame.
inline constexpr int kCaptionHeight = 30;
inline constexpr int kCaptionWidth = 120;  // one frame; two frames stacked
inline constexpr int kCaptionCorner = 12;  // left and right margins of the caption
inline constexpr int kCornerRadius = 7;
inline constexpr int kSideWidth = 4;
inline constexpr int kSideHeight = 60;
inline constexpr int kBottomHeight = 4;
inline constexpr int kBottomWidth = 60;

// Caption buttons: 4 frames (normal, pressed, hot, inactive).
inline constexpr int kCaptionButtonWidth = 27;
inline constexpr int kCaptionButtonHeight = 20;
inline constexpr int kCaptionButtonFrames = 4;
inline constexpr int kCaptionButtonTop = 5;
inline constexpr int kCaptionButtonStep = 28;
inline constexpr int kCloseButtonX = 6 + kCaptionButtonWidth;  // window width minus this
inline constexpr int kTitleShift = 30;
inline constexpr int kTitleRightClip = 6 + 3 * kCaptionButtonStep + 4;

// Title text background: two frames stacked, drawn as three slices.
inline constexpr int kTitleBackWidth = 24;
inline constexpr int kTitleBackHeight = 20;
inline constexpr int kTitleBackEnd = 8;

// MDI child controls: 3 buttons x 4 frames.
inline constexpr int kMdiCellWidth = 16;
inline constexpr int kMdiCellHeight = 14;

// Menus.
inline constexpr int kMenuBarWidth = 40;
inline constexpr int kMenuBarHeight = 20;
inline constexpr int kMenuItemWidth = 40;
inline constexpr int kMenuItemHeight = 20;
inline constexpr int kMenuBackgroundSize = 40;

// Controls.
inline constexpr int kButtonWidth = 32, kButtonHeight = 24, kButtonMargin = 4;
inline constexpr int kMarkSize = 13;
inline constexpr int kCheckFrames = 12, kRadioFrames = 4;
inline constexpr int kTabWidth = 40, kTabHeight = 22;
inline constexpr int kPaneSize = 20;
inline constexpr int kSunkWidth = 24, kComboHeight = 21;
inline constexpr int kComboButtonWidth = 18;
inline constexpr int kExtraSize = 12;
inline constexpr int kGroupEdgeSize = 20;
inline constexpr int kGroupLabelWidth = 40, kGroupLabelHeight = 20;
inline constexpr int kToolButtonSize = 24;
inline constexpr int kStatusEdgeSize = 12;
inline constexpr int kHeaderWidth = 30, kHeaderHeight = 20;
inline constexpr int kArrowSize = 17;  // scroll-bar arrow cell
inline constexpr int kScrollFrames = 23;
inline constexpr int kTrackLength = 20;
inline constexpr int kThumbLength = 24;
inline constexpr int kUpDownButtonWidth = 16, kUpDownButtonHeight = 12;
inline constexpr int kUpDownGlyphSize = 9;
inline constexpr int kProgressWidth = 30, kProgressHeight = 16;
inline constexpr int kChunkWidth = 8, kChunkHeight = 12;
inline constexpr int kSliderLong = 20, kSliderShort = 11;
inline constexpr int kTrackGrooveLength = 20, kTrackGrooveThickness = 6;

}  // namespace skingen::geometry
