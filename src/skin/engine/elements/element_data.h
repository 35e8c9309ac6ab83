// A loaded skin as plain values: every element's margins, frame count,
// colours and pictures (as pixel buffers), the colour table and the caption
// buttons. The skin's ini is read into this first; the window side turns it
// into bitmaps only when the whole skin has been read, so a skin that fails
// half way never touches what is on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/engine/elements/caption_button_codes.h"
#include "skin/image/color.h"
#include "skin/image/pixel_buffer.h"

namespace skin {

// Title text colours not given by the skin.
inline constexpr TColor kNoTitleColour = 0x1FFFFFFF;

// The kinds of element record, each adding values to the plain element.
enum class TElementKind { Object, Border, Title, Button, SysButton, BoxLabel };

// The values of one element. Values of kinds other than the element's own
// stay at their defaults.
struct TElementData {
  std::string Name;
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  TPixelBuffer Bitmap;
  std::int32_t Trans = 0;
  std::int32_t Tile = 0;
  std::int32_t Frame = 0;
  std::int32_t Style = 0;
  std::int32_t NormalColour = -1, MouseOverColour = -1, PressedColour = -1;
  TColor NormalColour2 = 0, MouseOverColour2 = 0, PressedColour2 = 0;
  // Border: the second picture.
  TPixelBuffer Bitmap2;
  // Title.
  std::int32_t TextAlignment = 0, Textbackground = 0, FontHeight = 0, TXTBackleft = 0,
               TXTBackRight = 0;
  TColor ActiveTextColour = kNoTitleColour, InactiveTextColour = kNoTitleColour;
  // Button: check-box and radio-button strips and whether the second colours
  // were given.
  TPixelBuffer CheckBitmap, RadioBitmap;
  std::int32_t RadioButtonFrame = 0, CheckButtonFrame = 0;
  bool NormalColour2Given = false, MouseOverColour2Given = false, PressedColour2Given = false;
  // Caption button.
  TCaptionAction Action = TCaptionAction::Close;
  TCaptionAlign Align = TCaptionAlign::FromLeft;
  std::int32_t Xcoord = 0, Ycoord = 0, CombineOp = -1;
  TCaptionVisibility Visibility = TCaptionVisibility::Always,
                     Visibility1 = TCaptionVisibility::Always;
  // Group-box label.
  std::int32_t BackgroundLeftShift = 0, BackgroundRightShift = 0, BackgroundAlignment = 0;
};

// The elements that exist only when the skin gives their picture (or that
// are built at each load), one slot each.
enum class TElementSlot : int {
  Tabs, UpDownHorz, UpDownVert, SunkEdge, ExtraImages, ComboButton, ComboxArrow, GroupBoxEdge,
  Toolbar, ToolBars, Progress, ProgressChunk, GroupBox, StatusBarEdges, TabPane, Headerbar,
  MenuBar, MenuItem, MenuBackground, Scrollbar, HorzScroll, VertScroll, HorzScrollThumb,
  VertScrollThumb, ThumbHorz, ThumbVert, ThumbLeft, ThumbRight, ThumbUp, ThumbDown, Track,
  TrackVert,
  Count
};
inline constexpr int kElementSlotCount = static_cast<int>(TElementSlot::Count);

struct TSlotInfo {
  TElementSlot slot;
  TElementKind kind;
  std::string_view section;  // the ini section; empty for built elements
};
// One row per slot, in slot order.
const std::array<TSlotInfo, kElementSlotCount>& ElementSlots();

struct TSkinColours {
  TColor WindowText = 0, ButtonFace = 0, Scrollbar = 0, HilightText = 0, Hilight = 0,
         Menubar = 0, MenuBarText = 0, MenuText = 0, Menu = 0, ButtonText = 0,
         ButtonHilight = 0, Buttonlight = 0, ButtonShadow = 0, ButtonDkShadow = 0,
         TitleTextActive = 0, TitleTextNoActive = 0;
};

// Everything a skin's ini gives.
struct TSkinModel {
  std::string SkinName;
  // Permanent elements: they exist with or without a skin.
  TElementData Left, Right, Top, Bottom;  // border parts
  TElementData Title;
  TElementData Buttons;
  std::array<std::optional<TElementData>, kElementSlotCount> Slots;
  // The caption buttons of the BUTTON* sections, then the three MDI controls.
  std::vector<TElementData> CaptionButtons;
  TSkinColours Colours;
  std::vector<TColor> ColourSections;  // one per COLOUR* section, in ini order
  std::array<TColor, 10> CustomColours{};
  TColor TitleSampleColour = 0;

  std::optional<TElementData>& Slot(TElementSlot s) { return Slots[static_cast<std::size_t>(s)]; }
  const std::optional<TElementData>& Slot(TElementSlot s) const {
    return Slots[static_cast<std::size_t>(s)];
  }
  // The element of a slot, or nullptr when the skin has none.
  const TElementData* Find(TElementSlot s) const {
    const auto& e = Slot(s);
    return e ? &*e : nullptr;
  }
};

// A skin model with nothing loaded: the permanent elements with their names
// and the constructor's values.
TSkinModel EmptySkinModel();

// The Windows system colour indexes the skin defaults name (as COLOR_*).
namespace syscolour {
inline constexpr int kScrollbar = 0, kMenu = 4, kMenuText = 7, kWindowText = 8, kCaptionText = 9,
                     kHighlight = 13, kHighlightText = 14, kBtnFace = 15, kBtnShadow = 16,
                     kBtnText = 18, kInactiveCaptionText = 19, kBtnHighlight = 20,
                     k3DDkShadow = 21;
}  // namespace syscolour

}  // namespace skin
