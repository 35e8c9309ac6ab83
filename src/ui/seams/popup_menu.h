// Seam for pop-up menus: every pop-up menu of the program is tracked through
// TrackPopup, which a test replaces with a script that records what the menu
// offered and answers with the command of the entry it chooses.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// One entry of the menu as it was offered (separators included).
struct TPopupEntry {
  UINT Command = 0;
  std::wstring Text;  // with the shortcut text after a tab, as shown
  bool Enabled = true;
  bool Checked = false;
  bool Separator = false;
};

struct TPopupCall {
  HWND Owner = nullptr;
  int X = 0, Y = 0;
  std::vector<TPopupEntry> Entries;  // the top level of the menu
};

// The top-level entries of a menu as the system holds them (command, text,
// state, separators), in order; an item the system cannot read is left out.
// What a script records, and what a copy of a menu starts from.
std::vector<TPopupEntry> MenuEntries(HMENU menu);

// Shows the menu at a screen point and returns the chosen command, 0 when
// dismissed (or hands it to the script in force).
UINT TrackPopup(HMENU menu, int x, int y, HWND owner);

// While alive, pop-up menus are recorded instead of shown and answered with
// `choices` in order (0: dismissed), then with 0. Scripts nest.
class TPopupScript {
 public:
  explicit TPopupScript(std::vector<UINT> choices = {});
  ~TPopupScript();
  TPopupScript(const TPopupScript&) = delete;
  TPopupScript& operator=(const TPopupScript&) = delete;

  const std::vector<TPopupCall>& Calls() const { return calls_; }
  void Choose(UINT command) { choices_.push_back(command); }

 private:
  friend UINT TrackPopup(HMENU, int, int, HWND);
  UINT Take(TPopupCall call);
  std::vector<UINT> choices_;
  size_t next_ = 0;
  std::vector<TPopupCall> calls_;
  TPopupScript* previous_;
};

}  // namespace ui
