#include "ui/seams/popup_menu.h"

#include <stdexcept>

#include "ui/menus.h"

namespace ui {

namespace {

TPopupScript*& ActiveScript() {
  static TPopupScript* active = nullptr;
  return active;
}

// The entries of `menu` and of its drop-downs, depth first, with the names of
// `source`'s items; `reachable` keeps, per entry, whether a user could choose
// it there.
void AddEntries(HMENU menu, const TMenu* source, int level, bool enabledAbove, std::vector<TPopupEntry>& entries,
                std::vector<bool>& reachable) {
  for (TPopupEntry& entry : MenuEntries(menu)) {
    if (source && !entry.Separator) {
      if (const TMenuItem* item = source->FindItem(entry.Command, TFindItemKind::fkCommand)) entry.Name = item->Name();
    }
    entry.Level = level;
    const bool open = enabledAbove && entry.Enabled && !entry.Separator;
    const HMENU submenu = entry.Submenu;
    entries.push_back(std::move(entry));
    reachable.push_back(open && !submenu);
    if (submenu) AddEntries(submenu, source, level + 1, open, entries, reachable);
  }
}

}  // namespace

std::vector<TPopupEntry> MenuEntries(HMENU menu) {
  std::vector<TPopupEntry> entries;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 255;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    TPopupEntry entry;
    entry.Command = info.wID;
    entry.Separator = (info.fType & MFT_SEPARATOR) != 0;
    if (!entry.Separator) entry.Text = text;
    entry.Enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    entry.Checked = (info.fState & MFS_CHECKED) != 0;
    entry.Submenu = info.hSubMenu;
    entries.push_back(std::move(entry));
  }
  return entries;
}

UINT TrackPopup(HMENU menu, int x, int y, HWND owner, const TMenu* source) {
  if (TPopupScript* script = ActiveScript()) {
    TPopupCall call{owner, x, y, source, {}, 0};
    std::vector<bool> reachable;
    AddEntries(menu, source, 0, true, call.Entries, reachable);
    const UINT choice = script->Take(call);
    for (size_t i = 0; i < call.Entries.size(); ++i) {
      if (choice != 0 && call.Entries[i].Command == choice && reachable[i]) {
        script->calls_.back().Chosen = choice;
        return choice;
      }
    }
    return 0;
  }
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr));
}

TPopupScript::TPopupScript(std::vector<UINT> choices)
    : choices_(std::move(choices)), previous_(ActiveScript()) {
  ActiveScript() = this;
}

TPopupScript::~TPopupScript() { ActiveScript() = previous_; }

UINT TPopupScript::Take(TPopupCall call) {
  calls_.push_back(std::move(call));
  return next_ < choices_.size() ? choices_[next_++] : 0;
}

bool TPopupScript::WasEnabled(std::wstring_view entry) const {
  if (calls_.empty()) throw std::logic_error("no pop-up menu was shown");
  for (const TPopupEntry& e : calls_.back().Entries) {
    if (e.Separator) continue;
    const std::wstring_view key = !e.Name.empty() ? std::wstring_view(e.Name)
                                                  : std::wstring_view(e.Text).substr(0, e.Text.find(L'\t'));
    if (key == entry) return e.Enabled;
  }
  throw std::logic_error("the last pop-up menu offered no such entry");
}

}  // namespace ui
