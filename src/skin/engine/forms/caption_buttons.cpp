/*
 * Applies the caption-button visibility rules to plain integers. CommonCode settles codes 0 to 9
 * and 200 and reports whether it did. FirstVisibility adds code 100 from the MDI flag, shows codes
 * 201 to 999 and asks the window about codes 1000 to 2000. SecondVisibility shows 201 to 2000
 * outright and repeats the first result for 100. ActionAllowed checks the action number against
 * the window's boxes, system menu and border kind.
 */
#include "skin/engine/forms/caption_buttons.h"

namespace skin {

namespace {

// Codes 0 to 9 and 200, common to both visibility values.
bool CommonCode(int code, const TCaptionState& s, bool& shown) {
  switch (code) {
    case 0: shown = true; return true;
    case 1: shown = s.maximized; return true;
    case 2: shown = !s.maximized; return true;
    case 3: shown = s.active; return true;
    case 4: shown = !s.active; return true;
    case 5: shown = false; return true;
    case 6: shown = s.maximizeBox && s.sysMenu; return true;
    case 7: shown = !s.maximizeBox; return true;
    case 8: shown = s.minimizeBox && s.sysMenu; return true;
    case 9: shown = !s.minimizeBox; return true;
    case 200: shown = !s.dialogClass && s.borderKind == 3; return true;
    default: return false;
  }
}

}  // namespace

bool FirstVisibility(int code, const TCaptionState& s, bool (*query)(void*, int), void* ctx) {
  bool shown = false;
  if (CommonCode(code, s, shown)) return shown;
  if (code == 100) return s.mdiChildMaximizedWithMenuBar;
  if (code >= 201 && code <= 999) return true;
  if (code >= 1000 && code <= 2000) return query && query(ctx, code);
  return false;
}

bool SecondVisibility(int code, const TCaptionState& s, bool first) {
  bool shown = false;
  if (CommonCode(code, s, shown)) return shown;
  if (code == 100) return first;
  return code >= 201 && code <= 2000;
}

bool ActionAllowed(int action, const TCaptionState& s) {
  switch (action) {
    case 0: return s.sysMenu;
    case 1: return s.maximizeBox;
    case 2: return s.minimizeBox;
    // Actions 3, 11 and 12 are refused when the border kind is 3; unlisted actions pass.
    case 3: case 11: case 12: return s.borderKind != 3;
    default: return true;
  }
}

}  // namespace skin
