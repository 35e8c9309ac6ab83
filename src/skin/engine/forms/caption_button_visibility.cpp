/*
 * Decides from the window's TCaptionState whether a caption button is shown. IsButtonVisible shows
 * a button only when FirstVisibility, SecondVisibility and ActionAllowed all return true. Both
 * visibility functions first try CommonCode, which returns whether it knows the code and writes
 * the answer to `shown`. Only codes it does not know reach the range tests.
 */
#include "skin/engine/forms/caption_button_visibility.h"

namespace skin {

namespace {

using V = TCaptionVisibility;

// The codes common to both visibility values.
bool CommonCode(V code, const TCaptionState& s, bool& shown) {
  switch (code) {
    case V::Always: shown = true; return true;
    case V::Maximized: shown = s.maximized; return true;
    case V::NotMaximized: shown = !s.maximized; return true;
    case V::Active: shown = s.active; return true;
    case V::Inactive: shown = !s.active; return true;
    case V::Hidden: shown = false; return true;
    case V::MaximizeBoxAndSystemMenu: shown = s.maximizeBox && s.sysMenu; return true;
    case V::NoMaximizeBox: shown = !s.maximizeBox; return true;
    case V::MinimizeBoxAndSystemMenu: shown = s.minimizeBox && s.sysMenu; return true;
    case V::NoMinimizeBox: shown = !s.minimizeBox; return true;
    case V::DialogFrame:
      shown = !s.dialogClass && s.borderKind == TBorderKind::DialogFrame;
      return true;
    default: return false;
  }
}

}  // namespace

// Codes from AlwaysFirst to AlwaysLast show the button. Codes from QueryFirst to QueryLast ask the
// window through `query`, and with no query the button is hidden. Any other code hides it.
bool FirstVisibility(V code, const TCaptionState& s, bool (*query)(void*, V), void* ctx) {
  bool shown = false;
  if (CommonCode(code, s, shown)) return shown;
  if (code == V::MdiControls) return s.mdiChildMaximizedWithMenuBar;
  if (code >= V::AlwaysFirst && code <= V::AlwaysLast) return true;
  if (code >= V::QueryFirst && code <= V::QueryLast) return query && query(ctx, code);
  return false;
}

// Here every code from AlwaysFirst to QueryLast shows the button without asking the window; codes
// outside that range hide it.
bool SecondVisibility(V code, const TCaptionState& s, bool first) {
  bool shown = false;
  if (CommonCode(code, s, shown)) return shown;
  if (code == V::MdiControls) return first;
  return code >= V::AlwaysFirst && code <= V::QueryLast;
}

bool ActionAllowed(TCaptionAction action, const TCaptionState& s) {
  switch (action) {
    case TCaptionAction::Close: return s.sysMenu;
    case TCaptionAction::Maximize: return s.maximizeBox;
    case TCaptionAction::Minimize: return s.minimizeBox;
    case TCaptionAction::WindowIcon:
    case TCaptionAction::WindowIconAlt:
    // The window icon, its alternate and the system menu are refused only on a dialog frame;
    // actions not listed pass.
    case TCaptionAction::SystemMenu: return s.borderKind != TBorderKind::DialogFrame;
    default: return true;
  }
}

}  // namespace skin
