/*
 * Answers TPopupMenu pop-ups by entry name while a TPopupMenuScript lives. Take runs OnPopup
 * first, so enabling reflects the current state. Walk then records "name=1/0" for every item
 * depth-first and finds the chosen entry. Each pop-up uses up the choice, whether or not it
 * matched.
 */
#include "ui/seams/popup_menu_script.h"

#include <stdexcept>

namespace ui {

namespace {

TPopupMenuScript*& ActiveScript() {
  static TPopupMenuScript* active = nullptr;
  return active;
}

std::wstring EntryName(const TMenuItem& item) {
  return item.Name().empty() ? item.Caption() : std::wstring(item.Name());
}

void Walk(TMenuItem* parent, std::vector<std::wstring>& states, const std::wstring& choice, TMenuItem*& chosen,
          bool reachable) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    const std::wstring name = EntryName(*item);
    states.push_back(name + (item->Enabled() ? L"=1" : L"=0"));
    const bool canReach = reachable && item->Visible() && item->Enabled();
    // Only the first match counts, and only if the item and all its ancestors are visible and
    // enabled. A disabled parent makes its whole submenu unreachable, though its items are still
    // listed.
    if (!chosen && !choice.empty() && name == choice && canReach) chosen = item;
    Walk(item, states, choice, chosen, canReach);
  }
}

}  // namespace

bool PopupMenuScripted(TPopupMenu& menu, int x, int y) {
  TPopupMenuScript* script = ActiveScript();
  if (!script) return false;
  script->Take(menu, x, y);
  return true;
}

TPopupMenuScript::TPopupMenuScript() : previous_(ActiveScript()) { ActiveScript() = this; }
TPopupMenuScript::~TPopupMenuScript() { ActiveScript() = previous_; }

void TPopupMenuScript::Take(TPopupMenu& menu, int x, int y) {
  if (menu.OnPopup) menu.OnPopup(&menu);
  TPopupMenuCall call{&menu, x, y, {}, false};
  TMenuItem* chosen = nullptr;
  Walk(menu.Items(), call.States, choice_, chosen, true);
  choice_.clear();
  call.Clicked = chosen != nullptr;
  calls_.push_back(call);
  // Click runs after calls_ holds this call, so a click handler that reads Calls() already sees
  // it.
  if (chosen) chosen->Click();
}

bool TPopupMenuScript::WasEnabled(const std::wstring& entry) const {
  if (calls_.empty()) throw std::logic_error("no pop-up was shown");
  for (const std::wstring& state : calls_.back().States)
    if (state.size() == entry.size() + 2 && state.compare(0, entry.size(), entry) == 0) return state.back() == L'1';
  throw std::logic_error("no such entry in the last pop-up");
}

}  // namespace ui
