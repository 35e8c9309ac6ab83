/*
 * Keeps a tree of menu items under a hidden root item that each TMenu owns, and mirrors that tree
 * into a native Windows menu. Any change to an item walks up to the root's menu, which rebuilds
 * the whole native menu, but only if a handle already exists. Every native entry carries its
 * item's command id and, as item data, the item pointer. The static Dispatch functions search the
 * registry of live menus to route commands, owner-draw requests and submenu openings back to
 * items. TMainMenu also hands each rebuilt bar to the forms that show it.
 */
#include "ui/menus.h"

#include <algorithm>

#include "ui/actions.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/seams/popup_menu.h"

namespace ui {

namespace {

// Every TMenu is added in its constructor and erased in its destructor; the static dispatchers
// search this list to map a command, handle or item pointer back to an item.
std::vector<TMenu*>& LiveMenus() {
  static std::vector<TMenu*> menus;
  return menus;
}

// Pre-increments, so the first id is 101; ids are never handed out twice in a process, so a
// command matches at most one item.
UINT NextCommand() {
  static UINT next = 100;
  return ++next;
}

}  // namespace

// Modifiers come first in the fixed order Ctrl, Shift, Alt. Example: scCtrl|VK_F5 gives 0x74 -
// 0x70 + 1 = 5, so "Ctrl+F5". Unlisted keys print as the character with the key's code, which
// works for letters and digits ('A' is 0x41). Zero gives an empty string.
std::wstring ShortCutToText(WORD shortcut) {
  if (!shortcut) return {};
  std::wstring text;
  if (shortcut & scCtrl) text += L"Ctrl+";
  if (shortcut & scShift) text += L"Shift+";
  if (shortcut & scAlt) text += L"Alt+";
  const WORD key = shortcut & 0xFF;
  if (key >= VK_F1 && key <= VK_F24) return text + L"F" + std::to_wstring(key - VK_F1 + 1);
  if (key == VK_DELETE) return text + L"Del";
  if (key == VK_INSERT) return text + L"Ins";
  if (key == VK_RETURN) return text + L"Enter";
  if (key == VK_ESCAPE) return text + L"Esc";
  return text + static_cast<wchar_t>(key);
}

// GetKeyState is negative while a key is down, so the result matches shortcut_ values built from
// the same modifier bits.
WORD ShortCutOf(WORD key) {
  WORD shortcut = key & 0xFF;
  if (GetKeyState(VK_SHIFT) < 0) shortcut |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) shortcut |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) shortcut |= scAlt;
  return shortcut;
}

// ---------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

// Each deleted child's destructor removes it from items_ through Remove, which is what shrinks the
// vector and ends the loop. The action is let go first so it no longer reaches this item.
TMenuItem::~TMenuItem() {
  SetAction(nullptr);
  while (!items_.empty()) delete items_.back();
  if (parent_) parent_->Remove(this);
  DestroySubmenu();
}

namespace {
// Destroys one native menu without touching the submenus it holds: those
// belong to their own items.
void DestroyMenuAlone(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
  DestroyMenu(menu);
}
}  // namespace

// Frees children's submenus before this one's and resets each submenu_ to null, so every handle in
// the subtree is freed once and Build can start from nothing.
void TMenuItem::DestroySubmenu() {
  for (TMenuItem* child : items_) child->DestroySubmenu();
  if (submenu_) DestroyMenuAlone(submenu_);
  submenu_ = nullptr;
}

// Only the root item has menu_ set, by TMenu's constructor, so an item outside any menu's tree
// returns nullptr.
TMenu* TMenuItem::Menu() const {
  const TMenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->menu_;
}

// Does nothing when detached or while the menu is being destroyed.
void TMenuItem::Changed() {
  if (TMenu* m = Menu(); m && !m->IsDestroying()) m->MenuChanged();
}

void TMenuItem::SetCaption(const std::wstring& v) {
  if (v == caption_) return;
  caption_ = v;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  // Checking a radio item unchecks the others of its group.
  if (v && radio_ && parent_) {
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_ && sibling->GroupIndex == GroupIndex) sibling->checked_ = false;
  }
  Changed();
}

void TMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

// Without an equality test, every call rebuilds even when nothing changed.
void TMenuItem::SetRadioItem(bool v) {
  radio_ = v;
  Changed();
}

void TMenuItem::SetShortCut(WORD v) {
  shortcut_ = v;
  Changed();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// An item is first taken from its old parent, which rebuilds there. The index is then clamped: -5
// becomes 0, and anything past Count appends. Moving item 0 of three to index 3 on the same parent
// leaves a count of 2, so it is appended.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed();
}

// Unknown items are ignored; the item is detached, not deleted.
void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  Changed();
}

void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

// Searches direct children only and returns the first caption match.
TMenuItem* TMenuItem::Find(const std::wstring& caption) const {
  for (TMenuItem* i : items_)
    if (SameComponentName(i->caption_, caption)) return i;
  return nullptr;
}

// Switching unhooks the old action and its free notification. A new action's state is copied at
// once; nullptr only detaches.
void TMenuItem::SetAction(TBasicAction* action) {
  if (action == action_) return;
  if (action_) {
    action_->UnregisterMenuItem(this);
    action_->RemoveFreeNotification(this);
  }
  action_ = action;
  if (action_) {
    action_->RegisterMenuItem(this);
    action_->FreeNotification(this);
    ActionChanged();
  }
}

// Only TAction supplies state. Fields are written past the setters, so radio grouping is not
// applied, and one rebuild follows.
void TMenuItem::ActionChanged() {
  if (auto* a = As<TAction>(action_)) {
    caption_ = a->Caption();
    enabled_ = a->Enabled();
    visible_ = a->Visible();
    checked_ = a->Checked();
    ImageIndex = a->ImageIndex();
    Hint = a->Hint();
    Changed();
  }
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The action is being freed, so the pointer is dropped without unregistering.
  if (operation == TOperation::opRemove && component == action_) action_ = nullptr;
}

// AutoCheck toggles every item except a checked radio item, which stays checked. An OnClick
// handler takes precedence; the action executes only when there is none.
void TMenuItem::Click() {
  if (AutoCheck && (!radio_ || !checked_)) SetChecked(!checked_);
  if (action_ && !OnClick) {
    action_->Execute();
    return;
  }
  if (OnClick) OnClick(this);
}

void TMenuItem::Build(HMENU into, bool ownerDraw) {
  for (TMenuItem* item : items_) {
    // A hidden item is skipped along with its whole subtree.
    if (!item->visible_) continue;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    info.wID = item->command_;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
    if (item->IsSeparator()) {
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask |= MIIM_STRING;
      std::wstring text = item->caption_;
      // The tab puts the shortcut text in the native menu's shortcut column, as in "Open\tCtrl+O".
      if (item->shortcut_) text += L"\t" + ShortCutToText(item->shortcut_);
      info.dwTypeData = text.data();
      info.fType = item->radio_ ? MFT_RADIOCHECK : MFT_STRING;
      if (ownerDraw) info.fType |= MFT_OWNERDRAW;
      info.fState = (item->checked_ ? MFS_CHECKED : 0) | (item->enabled_ ? 0 : MFS_GRAYED);
      // Any submenu from a previous build is freed before a new one is made.
      item->DestroySubmenu();
      if (!item->items_.empty()) {
        item->submenu_ = CreatePopupMenu();
        item->Build(item->submenu_, ownerDraw);
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = item->submenu_;
      }
      InsertMenuItemW(into, GetMenuItemCount(into), TRUE, &info);
      continue;
    }
    // Separators get only type, id and data; the owner-draw flag lets DispatchDrawItem draw their
    // line.
    if (ownerDraw) info.fType |= MFT_OWNERDRAW;
    InsertMenuItemW(into, GetMenuItemCount(into), TRUE, &info);
  }
}

void TMenuItem::DefineProperties(TPropertyList& list) const {
  list.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  list.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
  list.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled);
  list.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible);
  list.Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem);
  // ImageIndex is a plain int field, so lambdas stand in for accessors and narrow the 64-bit
  // value.
  list.Integer<TMenuItem>("ImageIndex", [](const TMenuItem& i) { return i.ImageIndex; },
                          [](TMenuItem& i, std::int64_t v) { i.ImageIndex = static_cast<int>(v); });
}

// ---------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
  // Links the tree to this menu so Changed can find it from any item.
  items_->menu_ = this;
  LiveMenus().push_back(this);
}

// Leaves the registry first so no dispatcher can reach a menu being torn down.
TMenu::~TMenu() {
  std::erase(LiveMenus(), this);
  // Entries going with the menu must not ask it to rebuild: its own part of
  // the object is already gone (building calls CreateMenuHandle).
  items_->menu_ = nullptr;
  delete items_;
  if (handle_) DestroyMenuAlone(handle_);
}

HMENU TMenu::Handle() {
  // The native menu is created on first use.
  if (!handle_) Rebuild();
  return handle_;
}

// Frees the tree's submenus, then the old top menu, and then fills a fresh one whose kind
// CreateMenuHandle chooses.
void TMenu::Rebuild() {
  items_->DestroySubmenu();
  if (handle_) DestroyMenuAlone(handle_);
  handle_ = CreateMenuHandle();
  items_->Build(handle_, ownerDraw_);
}

void TMenu::MenuChanged() {
  // Before the first Handle() call, changes are only stored.
  if (handle_) Rebuild();
}

void TMainMenu::MenuChanged() {
  TMenu::MenuChanged();
  // The forms showing this menu take the new bar.
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // Only parentless forms with a window that use this menu receive the new handle; the base call
    // has just rebuilt it.
    if (f->Menu() == this && f->HandleAllocated() && !f->Parent()) {
      SetMenu(f->Handle(), Handle());
      DrawMenuBar(f->Handle());
      f->Perform(CM_MENUCHANGED, 0, 0);
    }
  }
}

void TMenu::SetOwnerDraw(bool v) {
  if (v == ownerDraw_) return;
  ownerDraw_ = v;
  // The owner-draw flag is set on each native entry, so it needs a rebuild.
  MenuChanged();
}

namespace {
// Depth-first and pre-order, without testing the root; the first match wins, so a duplicate
// shortcut resolves to the earlier item. Zero handles and zero shortcuts never match.
TMenuItem* FindIn(TMenuItem* item, UINT_PTR value, TFindItemKind kind) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* c = item->Items(i);
    switch (kind) {
      case TFindItemKind::fkCommand:
        if (c->Command() == value) return c;
        break;
      case TFindItemKind::fkHandle:
        if (c->Handle() && reinterpret_cast<UINT_PTR>(c->Handle()) == value) return c;
        break;
      case TFindItemKind::fkShortCut:
        if (c->ShortCut() && c->ShortCut() == value) return c;
        break;
    }
    if (TMenuItem* found = FindIn(c, value, kind)) return found;
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenu::FindItem(UINT_PTR value, TFindItemKind kind) const {
  // The menu's own top handle maps to the root item, which no other kind returns.
  if (kind == TFindItemKind::fkHandle && handle_ && reinterpret_cast<UINT_PTR>(handle_) == value) return items_;
  return FindIn(items_, value, kind);
}

bool TMenu::IsShortCut(WORD shortcut) {
  TMenuItem* item = FindItem(shortcut, TFindItemKind::fkShortCut);
  // A disabled match returns false; later items with the same shortcut are not tried.
  if (!item || !item->Enabled()) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchCommand(UINT command) {
  // Iterates a copy because a click handler may create or free menus.
  std::vector<TMenu*> menus = LiveMenus();
  for (TMenu* m : menus) {
    if (TMenuItem* item = m->FindItem(command, TFindItemKind::fkCommand)) {
      item->Click();
      return true;
    }
  }
  return false;
}

// Returns false unless some live menu maps the item's command back to this same pointer.
bool TMenu::DispatchDrawItem(const DRAWITEMSTRUCT& dis) {
  auto* item = reinterpret_cast<TMenuItem*>(dis.itemData);
  bool live = false;
  for (TMenu* m : LiveMenus())
    if (item && m->FindItem(item->Command(), TFindItemKind::fkCommand) == item) live = true;
  if (!live) return false;
  TCanvas canvas(dis.hDC);
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  // A custom handler replaces the default drawing entirely.
  if (item->OnDrawItem) {
    item->OnDrawItem(item, canvas, dis.rcItem, selected);
    return true;
  }
  canvas.Brush.Color = selected ? clHighlight : clBtnFace;
  canvas.FillRect(dis.rcItem);
  canvas.Font.SetColor(selected ? clHighlightText : (item->Enabled() ? clBtnText : clGrayText));
  canvas.Brush.Style = TBrushStyle::bsClear;
  RECT r = dis.rcItem;
  // The default leaves a 20-pixel left margin and draws separators as a line at mid-height.
  r.left += 20;
  if (item->IsSeparator()) {
    canvas.Pen.Color = clBtnShadow;
    canvas.MoveTo(r.left, (r.top + r.bottom) / 2);
    canvas.LineTo(r.right, (r.top + r.bottom) / 2);
  } else {
    canvas.DrawText(r, item->Caption(), DT_SINGLELINE | DT_VCENTER);
  }
  return true;
}

bool TMenu::DispatchMeasureItem(MEASUREITEMSTRUCT& mis) {
  auto* item = reinterpret_cast<TMenuItem*>(mis.itemData);
  bool live = false;
  for (TMenu* m : LiveMenus())
    if (item && m->FindItem(item->Command(), TFindItemKind::fkCommand) == item) live = true;
  if (!live) return false;
  TClientDC screen;
  TCanvas canvas(screen.Handle());
  // Defaults to the caption width plus 40, and the "Wg" height plus 6 (separators 8); a 60-wide
  // caption at height 16 gives 100 by 22. OnMeasureItem may change either.
  int width = canvas.TextWidth(item->Caption()) + 40;
  int height = item->IsSeparator() ? 8 : canvas.TextHeight(L"Wg") + 6;
  if (item->OnMeasureItem) item->OnMeasureItem(item, canvas, width, height);
  canvas.SetHandle(nullptr);
  mis.itemWidth = static_cast<UINT>(width);
  mis.itemHeight = static_cast<UINT>(height);
  return true;
}

void TMenu::DispatchPopup(HMENU menu) {
  std::vector<TMenu*> menus = LiveMenus();
  for (TMenu* m : menus) {
    if (TMenuItem* item = m->FindItem(reinterpret_cast<UINT_PTR>(menu), TFindItemKind::fkHandle)) {
      // The root item is excluded. The search stops at the first menu that knows the handle, even
      // when nothing runs.
      if (item != m->Items() && item->OnClick) item->OnClick(item);
      return;
    }
  }
}

void TMenu::DefineProperties(TPropertyList& list) const {
  list.Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw);
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before Handle(), so its edits are in the menu shown. The owner is the active form
  // if any, otherwise the application window. A zero result means nothing was chosen.
  if (OnPopup) OnPopup(this);
  HWND owner = Application ? Application->Handle() : nullptr;
  if (Screen && Screen->ActiveForm()) owner = Screen->ActiveForm()->Handle();
  const UINT command = TrackPopup(Handle(), x, y, owner, this);
  if (command) DispatchCommand(command);
}

}  // namespace ui

namespace ui {

bool TPopupMenu::ShortCutFrom(TComponent* control, WORD shortcut) {
  // Only the first check gates the result: after OnPopup, IsShortCut may find nothing or a
  // disabled item, and true is returned anyway.
  if (!FindItem(shortcut, TFindItemKind::fkShortCut)) return false;
  PopupComponent = control;
  if (OnPopup) OnPopup(this);
  // The handler may have changed the entries; look again.
  IsShortCut(shortcut);
  return true;
}

}  // namespace ui
