// The codes of a caption button as a skin's BUTTON* section gives them: what
// the button does (Action), where it sits (Align) and when it shows
// (Visibility, Visibility1). The ini holds them as numbers; the reader turns
// each into its enum once, with ToCaptionAction and the others below.
//
// Every number of the ini is kept as it was read: the enums have a fixed
// 32-bit underlying type, so a number without a name here is still a value
// of the enum and keeps its meaning (an unknown action is posted to the
// window as a caption command; an unknown align places the button like
// FromLeft; an unknown visibility code answers by the ranges below).
#pragma once

#include <cstdint>

namespace skin {

enum class TCaptionAction : std::int32_t {
  // A picture only: no click, no hit test (any negative action is one).
  None = -1,
  // Closes the window when its system menu has a close item.
  Close = 0,
  // Maximizes, or restores a maximized window.
  Maximize = 1,
  // Minimizes, or restores a minimized window.
  Minimize = 2,
  // The window-icon button: draws the window's icon and opens the skinned
  // system menu; a double click closes the window.
  WindowIcon = 3,
  // Same as WindowIcon (the skins use both codes).
  WindowIconAlt = 11,
  // Opens the skinned system menu (not an icon button).
  SystemMenu = 12,
  // The MDI frame's active child: minimize, restore, close (the three
  // controls of the menu line).
  MdiChildMinimize = 7,
  MdiChildRestore = 8,
  MdiChildClose = 9,
  // Second codes for the same actions.
  MaximizeAlt = 22,
  MinimizeAlt = 23,
  MdiChildMinimizeAlt = 60,
  MdiChildRestoreAlt = 61,
  MdiChildCloseAlt = 62,
};

enum class TCaptionAlign : std::int32_t {
  // Left edge at Xcoord from the window's left edge.
  FromLeft = 0,
  // Left edge at Xcoord from the window's right edge.
  FromRight = 1,
  // Right edge Xcoord before the title text.
  BeforeTitle = 2,
  BeforeTitleAlt = 8,
  // Left edge Xcoord after the title text.
  AfterTitle = 3,
  AfterTitleAlt = 9,
  // In the menu line, Xcoord from its far end (the MDI child controls).
  MenuLine = 100,
};

// A visibility code. Codes 0 to 9 and 200 mean the same in both values; the
// others differ between the first (Visibility) and the second (Visibility1),
// as the ranges below say.
enum class TCaptionVisibility : std::int32_t {
  Never = -1,
  Always = 0,
  Maximized = 1,
  NotMaximized = 2,
  Active = 3,
  Inactive = 4,
  Hidden = 5,
  MaximizeBoxAndSystemMenu = 6,
  NoMaximizeBox = 7,
  MinimizeBoxAndSystemMenu = 8,
  NoMinimizeBox = 9,
  // First: the MDI frame's active child is maximized and there is a menu
  // line (the MDI child controls carry it, and are painted only by their
  // mouse states, never with the caption strip). Second: as the first says.
  MdiControls = 100,
  // Not a dialog class, and a dialog frame.
  DialogFrame = 200,
  // First: shown from AlwaysFirst to AlwaysLast; the window is asked (with
  // WM_SKINCAPTIONQUERY) from QueryFirst to QueryLast. Second: shown from
  // AlwaysFirst to QueryLast. Every other code hides the button.
  AlwaysFirst = 201,
  AlwaysLast = 999,
  QueryFirst = 1000,
  QueryLast = 2000,
};

// The ini's numbers as codes; every number converts, named or not.
constexpr TCaptionAction ToCaptionAction(std::int32_t n) { return static_cast<TCaptionAction>(n); }
constexpr TCaptionAlign ToCaptionAlign(std::int32_t n) { return static_cast<TCaptionAlign>(n); }
constexpr TCaptionVisibility ToCaptionVisibility(std::int32_t n) {
  return static_cast<TCaptionVisibility>(n);
}
// The number a code was read from (for the window query, which passes it on).
constexpr std::int32_t CodeNumber(TCaptionAction a) { return static_cast<std::int32_t>(a); }
constexpr std::int32_t CodeNumber(TCaptionVisibility v) { return static_cast<std::int32_t>(v); }

// Whether a button with this action answers the mouse (any action from 0).
constexpr bool Clickable(TCaptionAction a) { return CodeNumber(a) >= 0; }
// Whether the button is the window-icon button.
constexpr bool IsWindowIcon(TCaptionAction a) {
  return a == TCaptionAction::WindowIcon || a == TCaptionAction::WindowIconAlt;
}

}  // namespace skin
