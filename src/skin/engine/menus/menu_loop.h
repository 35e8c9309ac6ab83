// The menu loop of a skinned menu bar: while a drop-down of the bar is
// open, a thread-local message-filter hook moves the keyboard (Left and
// Right, exchanged for right-to-left menus; Right on an item with a
// submenu opens the submenu) and the mouse (onto another bar item) from one
// drop-down to the next: the open one ends and a click on the next item is
// posted to the window.
#pragma once

#include <windows.h>

namespace skin {

class TSkinForm;
class TMenuBtn;

// Records the bar item whose drop-down opens (index -1: none).
void SetTrackedMenuItem(TSkinForm* formSkin, int index);
int TrackedMenuItem();
void InstallMenuHook();
void RemoveMenuHook();
bool MenuHookInstalled();
// The bar item after (Forward) or before the tracked one, cyclically;
// hidden items are not skipped. Null without a tracked bar.
TMenuBtn* NextMenuBarItem(bool forward);
// Posts a click on the item to the form's window.
void PostMenuBarClick(TSkinForm* formSkin, const TMenuBtn& item);
// Whether the hook has posted the opening of another item since the last
// drop-down started (cleared when one starts).
bool MenuSwitchPosted();
void ClearMenuSwitchPosted();

}  // namespace skin
