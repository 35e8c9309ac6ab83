/*
 * TrackPopup runs the system's modal menu and returns the chosen command. While a TPopupScript
 * lives, it instead records the owner, the point and the top-level entries read by MenuEntries,
 * and returns the script's next choice. Scripts stack through a static pointer that each
 * destructor restores.
 */
#include "ui/seams/popup_menu.h"

namespace ui {

namespace {

TPopupScript*& ActiveScript() {
  static TPopupScript* active = nullptr;
  return active;
}

}  // namespace

std::vector<TPopupEntry> MenuEntries(HMENU menu) {
  std::vector<TPopupEntry> entries;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    // cch leaves room for the terminator in the 256-character buffer.
    info.cch = 255;
    // By position (TRUE), so i is an index, not a command id; an unreadable item is skipped and
    // the loop goes on.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    TPopupEntry entry;
    entry.Command = info.wID;
    entry.Separator = (info.fType & MFT_SEPARATOR) != 0;
    if (!entry.Separator) entry.Text = text;
    entry.Enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    entry.Checked = (info.fState & MFS_CHECKED) != 0;
    entries.push_back(std::move(entry));
  }
  return entries;
}

UINT TrackPopup(HMENU menu, int x, int y, HWND owner) {
  if (TPopupScript* script = ActiveScript()) return script->Take({owner, x, y, MenuEntries(menu)});
  // TPM_RETURNCMD makes the call return the command instead of posting WM_COMMAND to owner; 0
  // means dismissed.
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr));
}

TPopupScript::TPopupScript(std::vector<UINT> choices)
    : choices_(std::move(choices)), previous_(ActiveScript()) {
  ActiveScript() = this;
}

TPopupScript::~TPopupScript() { ActiveScript() = previous_; }

UINT TPopupScript::Take(TPopupCall call) {
  calls_.push_back(std::move(call));
  // Once the choices run out, every later menu is dismissed with 0.
  return next_ < choices_.size() ? choices_[next_++] : 0;
}

}  // namespace ui
