/*
 * Implements actions, which push their shared state to bound controls and menu items, and action
 * lists, which group actions for idle updates. A TAction setter stores a value and calls Change
 * only when it differs. Change then calls ActionChanged on every registered control and menu item.
 * Each TActionList adds itself to a process-wide registry when built and leaves it when destroyed,
 * so UpdateAll can reach every live list. A list and its actions unlink from each other in both
 * destructors.
 */
#include "ui/actions.h"

#include <algorithm>

#include "ui/control.h"
#include "ui/menus.h"

namespace ui {

namespace {
// A function-local static exists from its first use, whatever order static objects are initialised
// in.
std::vector<TActionList*>& LiveLists() {
  static std::vector<TActionList*> lists;
  return lists;
}
}  // namespace

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction() {
  // Clients drop their link through free notification.
  std::vector<TControl*> clients = clients_;
  // Loops over a copy because each control's SetAction(nullptr) calls UnregisterClient, which
  // erases from clients_ during the loop.
  for (TControl* c : clients) c->SetAction(nullptr);
  std::vector<TMenuItem*> items = items_;
  for (TMenuItem* i : items) i->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::RegisterClient(TControl* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}
void TBasicAction::UnregisterClient(TControl* client) { std::erase(clients_, client); }
void TBasicAction::RegisterMenuItem(TMenuItem* item) {
  if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
}
void TBasicAction::UnregisterMenuItem(TMenuItem* item) { std::erase(items_, item); }

void TBasicAction::Change() {
  // Works on copies so that a client that unregisters inside ActionChanged does not invalidate the
  // loop.
  std::vector<TControl*> clients = clients_;
  for (TControl* c : clients) c->ActionChanged();
  std::vector<TMenuItem*> items = items_;
  for (TMenuItem* i : items) i->ActionChanged();
}

TAction::TAction(TComponent* owner) : TBasicAction(owner) {}

TAction::~TAction() { SetActionList(nullptr); }

void TAction::SetActionList(TActionList* list) {
  // Leaves the old list before joining the new one, so the action is never in two lists. Passing
  // the current list again moves the action to the end.
  if (list_) std::erase(list_->actions_, this);
  list_ = list;
  if (list_) list_->actions_.push_back(this);
}

void TAction::SetCaption(const std::wstring& v) {
  if (v == caption_) return;
  caption_ = v;
  Change();
}
void TAction::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Change();
}
void TAction::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Change();
}
void TAction::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Change();
}
void TAction::SetHint(const std::wstring& v) {
  if (v == hint_) return;
  hint_ = v;
  Change();
}
void TAction::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  Change();
}

bool TAction::Execute() {
  // Runs OnUpdate first so the handler can refresh Enabled. An action that is disabled after the
  // update returns false without running OnExecute.
  Update();
  if (!enabled_) return false;
  return TBasicAction::Execute();
}

void TAction::DefineProperties(TPropertyList& list) const {
  list.String("Caption", &TAction::Caption, &TAction::SetCaption);
  list.Boolean("Enabled", &TAction::Enabled, &TAction::SetEnabled);
  list.Boolean("Visible", &TAction::Visible, &TAction::SetVisible);
  list.Boolean("Checked", &TAction::Checked, &TAction::SetChecked);
  list.String("Hint", &TAction::Hint, &TAction::SetHint);
}

TActionList::TActionList(TComponent* owner) : TComponent(owner) { LiveLists().push_back(this); }

TActionList::~TActionList() {
  std::erase(LiveLists(), this);
  std::vector<TAction*> actions = actions_;
  for (TAction* a : actions) a->SetActionList(nullptr);
}

void TActionList::UpdateAll() {
  // Copies both the registry and each list's actions, because an OnUpdate handler may create or
  // destroy lists or actions.
  std::vector<TActionList*> lists = LiveLists();
  for (TActionList* list : lists) {
    std::vector<TAction*> actions = list->actions_;
    for (TAction* a : actions) a->Update();
  }
}

}  // namespace ui
