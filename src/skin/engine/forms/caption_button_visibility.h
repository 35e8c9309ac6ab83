// Which caption buttons a skinned window shows: a button's two visibility
// codes and its action, weighed against the window's state.
#pragma once

#include "skin/engine/elements/caption_button_codes.h"
#include "skin/engine/forms/form_kinds.h"

namespace skin {

// The window's state as the visibility codes see it.
struct TCaptionState {
  bool maximized = false;
  bool active = true;
  bool maximizeBox = false;
  bool minimizeBox = false;
  bool sysMenu = false;
  bool dialogClass = false;
  TBorderKind borderKind = TBorderKind::Fixed;
  bool mdiChildMaximizedWithMenuBar = false;
};
// The first code (the skin's Visibility); `query` answers the codes from
// QueryFirst to QueryLast by asking the window.
bool FirstVisibility(TCaptionVisibility code, const TCaptionState& s,
                     bool (*query)(void*, TCaptionVisibility), void* ctx);
// The second code (Visibility1); `first` is the first code's result
// (MdiControls repeats it).
bool SecondVisibility(TCaptionVisibility code, const TCaptionState& s, bool first);
// Whether the button's action fits the window (close needs a system menu,
// maximize a maximize box, minimize a minimize box, the system menu no
// dialog frame).
bool ActionAllowed(TCaptionAction action, const TCaptionState& s);

}  // namespace skin
