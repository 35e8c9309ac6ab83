// Seam for context menus by entry name: while a script is in force, every
// TPopupMenu::Popup is answered by it instead of being shown. The script
// runs the menu's OnPopup (so the enabling logic runs as it would), records
// which entries were enabled, and then clicks the entry it was told to
// choose, only when that entry is visible and enabled, as a user could.
// (Below it, ui/seams/popup_menu.h answers native menus by command.)
#pragma once

#include <string>
#include <vector>

#include "ui/menus.h"

namespace ui {

// For TPopupMenu::Popup: hands the menu to the script in force; false when
// there is none.
bool PopupMenuScripted(TPopupMenu& menu, int x, int y);

struct TPopupMenuCall {
  TPopupMenu* Menu = nullptr;
  int X = 0, Y = 0;
  // "name=1" / "name=0" for every item at every depth (enabled or not), in menu order.
  std::vector<std::wstring> States;
  bool Clicked = false;
};

class TPopupMenuScript {
 public:
  TPopupMenuScript();
  ~TPopupMenuScript();
  TPopupMenuScript(const TPopupMenuScript&) = delete;
  TPopupMenuScript& operator=(const TPopupMenuScript&) = delete;

  // The entry (by component name, or caption when it has no name) to click
  // at the next pop-up; empty: close the menu without a choice.
  void Choose(std::wstring entry) { choice_ = std::move(entry); }
  const std::vector<TPopupMenuCall>& Calls() const { return calls_; }
  // Whether the entry was enabled at the last pop-up; throws when not listed.
  bool WasEnabled(const std::wstring& entry) const;

 private:
  friend bool PopupMenuScripted(TPopupMenu&, int, int);
  void Take(TPopupMenu& menu, int x, int y);
  std::wstring choice_;
  std::vector<TPopupMenuCall> calls_;
  TPopupMenuScript* previous_;
};

}  // namespace ui
