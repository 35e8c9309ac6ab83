// Seam for pop-up menus: every pop-up menu of the program is tracked through
// TrackPopup, which a test replaces with a script. The script records what
// the menu offered (after OnPopup has brought a TPopupMenu's entries up to
// date) and answers with the command of the entry it was told to choose,
// only when a user could choose it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TMenu;

// One entry of the menu as it was offered (separators included).
struct TPopupEntry {
  UINT Command = 0;
  std::wstring Name;  // the menu item's component name; empty when it has none
  std::wstring Text;  // with the shortcut text after a tab, as shown
  bool Enabled = true;
  bool Checked = false;
  bool Separator = false;
  int Level = 0;  // 0 on the menu itself, 1 in a submenu of one of its entries, ...
  HMENU Submenu = nullptr;  // the drop-down the entry opens
};

struct TPopupCall {
  HWND Owner = nullptr;
  int X = 0, Y = 0;
  const TMenu* Menu = nullptr;  // the menu shown; nullptr for a bare native one
  // Every entry at every depth, in menu order (a submenu's entries follow
  // the entry that opens it).
  std::vector<TPopupEntry> Entries;
  UINT Chosen = 0;  // the command the script answered with; 0: dismissed
};

// The top-level entries of a menu as the system holds them (command, text,
// state, separators, drop-down), in order; an item the system cannot read is
// left out. What a script records, and what a copy of a menu starts from.
std::vector<TPopupEntry> MenuEntries(HMENU menu);

// Shows the menu at a screen point and returns the chosen command, 0 when
// dismissed (or hands it to the script in force). `source` is the menu the
// handle belongs to, when it is one of ours.
UINT TrackPopup(HMENU menu, int x, int y, HWND owner, const TMenu* source = nullptr);

// While alive, pop-up menus are recorded instead of shown and answered with
// `choices` in order, then with 0. A choice is answered only when the menu
// offers it as a user could pick it (an enabled entry without a submenu,
// inside enabled entries); otherwise, and for 0, the menu is dismissed.
// Scripts nest.
class TPopupScript {
 public:
  explicit TPopupScript(std::vector<UINT> choices = {});
  ~TPopupScript();
  TPopupScript(const TPopupScript&) = delete;
  TPopupScript& operator=(const TPopupScript&) = delete;

  const std::vector<TPopupCall>& Calls() const { return calls_; }
  void Choose(UINT command) { choices_.push_back(command); }
  // Whether the entry, by component name (by its text without the shortcut
  // when it has no name), was enabled at the last pop-up; throws when no menu
  // was shown or it did not offer the entry.
  bool WasEnabled(std::wstring_view entry) const;

 private:
  friend UINT TrackPopup(HMENU, int, int, HWND, const TMenu*);
  UINT Take(TPopupCall call);
  std::vector<UINT> choices_;
  size_t next_ = 0;
  std::vector<TPopupCall> calls_;
  TPopupScript* previous_;
};

}  // namespace ui
